/*
 * Flips the animator's speed between 0 and 1 whenever the clock passes `nextChangeTime`, then
 * draws the next moment. Entering the state only draws a time and leaves the speed alone.
 */
#include "Scripts/AnimationBehaviours/RandomWaitTime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void RandomWaitTime::Read(const nlohmann::json& fields)
{
    minWaitTime = fields.value("minWaitTime", minWaitTime);
    maxWaitTime = fields.value("maxWaitTime", maxWaitTime);
}

void RandomWaitTime::DrawNext()
{
    // An absolute time, not a countdown: at 10 s, a draw of 3 gives a change at 13 s.
    nextChangeTime = engine::Time::time() + engine::Random::Range(minWaitTime, maxWaitTime);
}

void RandomWaitTime::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int)
{
    DrawNext();
}

void RandomWaitTime::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (engine::Time::time() < nextChangeTime) return;
    animator.SetSpeed(isPlaying ? 0.0f : 1.0f);
    // Remembers that the pause came from here, so leaving the state resets the speed only when
    // this behaviour stopped it.
    _frozeIt = isPlaying;
    isPlaying = !isPlaying;
    DrawNext();
}

void RandomWaitTime::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    // Its pauses are this state's: the next state plays.
    if (_frozeIt) animator.SetSpeed(1);
    _frozeIt = false;
}
} // namespace Tessel::Scripts::AnimationBehaviours
