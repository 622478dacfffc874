/*
 * Replaces only the source of the first wait; the base class runs the hold.
 */
#include "Scripts/AnimationBehaviours/RandomDelayBeforeStart.h"
#include "engine/core/Random.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void RandomDelayBeforeStart::Read(const nlohmann::json& fields)
{
    // `delayMax` is not read, since this FirstDelay never uses it.
    randomMax = fields.value("randomMax", randomMax);
}

float RandomDelayBeforeStart::FirstDelay() const
{
    return engine::Random::Range(0.0f, randomMax);
}
} // namespace Tessel::Scripts::AnimationBehaviours
