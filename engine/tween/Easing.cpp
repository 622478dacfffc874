/*
 * Maps normalised time to eased progress. Evaluate clamps the time, works out what the shared
 * overshoot argument means for each family, and picks the formula. Simple curves are written
 * inline, while the bounce, elastic and flash families use the helpers above it. Progress may
 * leave the range 0 to 1 for the Back and Elastic curves, so callers must not assume it is
 * bounded.
 */
#include "engine/tween/Easing.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

float OutBounce(float t)
{
    const float n = 7.5625f;
    const float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value; Penner's rule then fixes it at 1.
void ElasticShape(float amplitude, float period, float& a, float& s)
{
    a = amplitude < 1.0f ? 1.0f : amplitude;
    // The phase shift at which a * sin(s * 2 * Pi / period) equals 1, so the wave meets the end
    // value whatever the amplitude. With a = 1 it is a quarter period: 0.075 for a period of 0.3.
    s = period / (2 * Pi) * std::asin(1.0f / a);
}

float InElastic(float t, float amplitude, float period)
{
    // The formula still leaves a small remainder of about 2^-10 at the far end, so both ends are
    // returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * Pi / period));
}

float OutElastic(float t, float amplitude, float period)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * Pi / period) + 1;
}

float InOutElastic(float t, float amplitude, float period)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    // Time now runs from -1 to 1. The growing half and the decaying half both give 0.5 at t = 0,
    // so they join without a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * Pi / period));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * Pi / period) * 0.5f + 1;
}

// Back and forth between 0 and 1, `flashes` half-waves over the curve's progress `p`.
float Flash(float p, float overshoot)
{
    // At least one half-wave, so an overshoot of 0 still moves.
    const int flashes = std::max(1, static_cast<int>(std::lround(overshoot)));
    const float phase = p * static_cast<float>(flashes);
    const int k = static_cast<int>(std::floor(phase));
    // Reached at p = 1, where the last half-wave is over. An odd count ends on 1 and an even one
    // back on 0: with 2 flashes, p = 0.25 gives 0.5, p = 0.5 gives 1 and p = 1 gives 0.
    if (k >= flashes) return flashes % 2 == 1 ? 1.0f : 0.0f;
    const float f = phase - static_cast<float>(k);
    return k % 2 == 0 ? f : 1 - f;
}
} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period)
{
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // A negative overshoot means "not given". Since 0 is a real value, it gives the Back curves no
    // overshoot at all.
    const bool preset = overshoot < 0;
    const float c1 = preset ? DefaultOvershoot : overshoot;
    const float amplitude = preset ? 1.0f : overshoot;
    const float flashes = preset ? 2.0f : overshoot;
    switch (ease)
    {
    // Unset is plain linear here; the default ease is not looked up in this function.
    case Ease::Unset:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The InOut power curves play the In curve in the first half and its mirror image in the
        // second, each at half height. Here 0.25 gives 0.125, 0.75 gives 0.875, and both halves
        // meet at 0.5.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
        // 2^-10 is not 0, so the start needs its own case to be exact; OutExpo has the same need
        // at t = 1.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
        return InElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::InOutElastic:
        return InOutElastic(t, amplitude, period > 0 ? period : 0.45f);
    case Ease::InBack:
        return (c1 + 1) * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1 + (c1 + 1) * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
    {
        // Each half is drawn at half height, which would halve the overshoot as well. The larger
        // factor makes up for it: 1.70158 becomes about 2.595, and the dip stays near 10% as in
        // InBack.
        const float c2 = c1 * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InBounce:
        // An In curve is the Out curve turned around in both time and value.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
        return Flash(t, flashes);
    // The flash variants ease the progress first, so the half-waves differ in length: here the
    // early ones are slower and the late ones faster.
    case Ease::InFlash:
        return Flash(t * t, flashes);
    case Ease::OutFlash:
        return Flash(1 - (1 - t) * (1 - t), flashes);
    case Ease::InOutFlash:
        return Flash(t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2, flashes);
    }
    // A value outside the listed curves behaves as Linear.
    return t;
}
} // namespace engine
