#pragma once
#include "engine/tween/Ease.h"

namespace engine
{
// The easing curves as functions of normalised time t in [0, 1] (Penner's formulas).
// `overshoot` is the Back overshoot, the Elastic amplitude (at least 1) or the number of flashes of the Flash
// family; a negative value picks each curve's own default (1.70158, 1, 2). `period` is the Elastic period
// (0 picks 0.3, or 0.45 for InOut).
class Easing
{
public:
    static constexpr float DefaultOvershoot = 1.70158f;
    static float Evaluate(Ease ease, float t, float overshoot = -1.0f, float period = 0.0f);
};
} // namespace engine
