/*
 * Draws a wait on each entry and adds up frame time against it in the updates, setting the trigger
 * once the wait is reached.
 */
#include "Scripts/AnimationBehaviours/RandomizedState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void RandomizedState::Read(const nlohmann::json& fields)
{
    minTime = fields.value("minTime", minTime);
    maxTime = fields.value("maxTime", maxTime);
    randomfinishedStr = fields.value("randomfinishedStr", randomfinishedStr);
}

void RandomizedState::Randomize()
{
    // The limit and the elapsed time are renewed together, so time from an earlier visit never
    // counts towards the new wait. A draw of 2.5 fires in the first update where the sum reaches
    // 2.5 s.
    currentTimeBeforeBlink = engine::Random::Range(minTime, maxTime);
    timeElapsed = 0;
}

void RandomizedState::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int)
{
    Randomize();
}

void RandomizedState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    timeElapsed += engine::Time::deltaTime();
    if (timeElapsed >= currentTimeBeforeBlink) animator.SetTrigger(randomfinishedStr);
}
} // namespace Tessel::Scripts::AnimationBehaviours
