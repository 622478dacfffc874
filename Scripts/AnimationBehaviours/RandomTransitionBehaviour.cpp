/*
 * Gathers the names of the animator's trigger parameters on each entry and sets one of them, so
 * new triggers join the draw without a change here.
 */
#include "Scripts/AnimationBehaviours/RandomTransitionBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include <vector>

namespace Tessel::Scripts::AnimationBehaviours
{
void RandomTransitionBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                             int)
{
    std::vector<std::string> triggers;
    for (const auto& p : animator.parameters())
        if (p.type == engine::AnimatorControllerParameterType::Trigger) triggers.push_back(p.name);
    if (triggers.empty()) return;
    // The size is passed as the upper bound, so the index relies on the integer Range excluding
    // it.
    animator.SetTrigger(triggers[engine::Random::Range(0, static_cast<int>(triggers.size()))]);
}
} // namespace Tessel::Scripts::AnimationBehaviours
