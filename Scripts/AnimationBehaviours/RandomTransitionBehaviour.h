#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// On entering its state, sets one of the animator's triggers, chosen at random.
class RandomTransitionBehaviour : public engine::StateMachineBehaviour
{
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
} // namespace Tessel::Scripts::AnimationBehaviours
