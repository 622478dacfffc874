#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// Holds the animation still for `delayMax` seconds the first time its state is entered; later entries play
// at once. Leaving the state early lets the animator run again.
class DelayBeforeStart : public engine::StateMachineBehaviour
{
public:
    float delay = 0;
    bool hasStartedOnce = false;
    float delayMax = 0;

    void Read(const nlohmann::json& fields) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

protected:
    // The first entry's wait.
    virtual float FirstDelay() const { return delayMax; }
};
} // namespace Tessel::Scripts::AnimationBehaviours
