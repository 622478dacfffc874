/*
 * Stops the whole animator on the first entry by setting its speed to 0, counts `delay` down in
 * the updates, then restores speed 1. `hasStartedOnce` ends the hold for good, whether the wait
 * ran out or the state was left early.
 */
#include "Scripts/AnimationBehaviours/DelayBeforeStart.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void DelayBeforeStart::Read(const nlohmann::json& fields)
{
    delayMax = fields.value("delayMax", delayMax);
}

void DelayBeforeStart::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (hasStartedOnce)
    {
        animator.SetSpeed(1);
        return;
    }
    delay = FirstDelay();
    animator.SetSpeed(0);
}

void DelayBeforeStart::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (hasStartedOnce) return;
    delay -= engine::Time::deltaTime();
    // With a delay of 0.5 and frames of 0.2 s, the third update reaches -0.1 and releases.
    if (delay > 0) return;
    animator.SetSpeed(1);
    hasStartedOnce = true;
}

void DelayBeforeStart::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    // Left while still holding: the hold belongs to this state, not to the animator's other states.
    if (hasStartedOnce) return;
    animator.SetSpeed(1);
    hasStartedOnce = true;
}
} // namespace Tessel::Scripts::AnimationBehaviours
