#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// On entering its state, runs the named operation of the game button on the animated object 0.3 s later
// ("Pressed": the button's click list once its press animation has begun).
class CallButtonMethod : public engine::StateMachineBehaviour
{
public:
    static constexpr float kDelay = 0.3f;
    std::string exitMethod;

    void Read(const nlohmann::json& fields) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
} // namespace Tessel::Scripts::AnimationBehaviours
