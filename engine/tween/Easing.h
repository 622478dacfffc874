#pragma once
#include "engine/tween/Ease.h"

namespace engine
{
// The easing curves as functions of normalised time t in [0, 1] (Penner's formulas).
// `overshoot` is the Back overshoot (1.70158) or, for Elastic, the amplitude (at least 1), or for the Flash
// family the number of flashes; `period` is the Elastic period (0 picks 0.3, or 0.45 for InOut).
class Easing
{
public:
    static constexpr float DefaultOvershoot = 1.70158f;
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = 0.0f);
};
} // namespace engine
