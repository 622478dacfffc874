#pragma once
#include "Scripts/AnimationBehaviours/DelayBeforeStart.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// As DelayBeforeStart, with the first wait drawn between 0 and `randomMax` seconds, so copies of one
// animation do not move in step.
class RandomDelayBeforeStart : public DelayBeforeStart
{
public:
    float randomMax = 0;

    void Read(const nlohmann::json& fields) override;

protected:
    float FirstDelay() const override;
};
} // namespace Tessel::Scripts::AnimationBehaviours
