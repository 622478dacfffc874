#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// Sets the trigger `randomfinishedStr` once a random time between `minTime` and `maxTime` has passed in its
// state, and every frame after until the state is left (an idle that blinks now and then).
class RandomizedState : public engine::StateMachineBehaviour
{
public:
    float minTime = 2;
    float maxTime = 4;
    std::string randomfinishedStr = "RandomFinished";
    float currentTimeBeforeBlink = 0;
    float timeElapsed = 0;

    void Randomize();
    void Read(const nlohmann::json& fields) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};
} // namespace Tessel::Scripts::AnimationBehaviours
