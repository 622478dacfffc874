#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// Alternates its state between playing and still at random intervals of `minWaitTime` to `maxWaitTime`
// seconds; the first change lets it play. Leaving the state lets the animator run again.
class RandomWaitTime : public engine::StateMachineBehaviour
{
public:
    float minWaitTime = 2;
    float maxWaitTime = 5;
    double nextChangeTime = 0;
    bool isPlaying = false;

    void Read(const nlohmann::json& fields) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

private:
    void DrawNext();
    bool _frozeIt = false;
};
} // namespace Tessel::Scripts::AnimationBehaviours
