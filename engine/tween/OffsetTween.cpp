/*
 * Moves a value around its start and brings it back, either as a damped sine (punch) or along a
 * random path of waypoints (shake). ReadStart samples the start value and, for a shake, builds the
 * path once, so later renders at the same progress give the same offset. Render eases the time,
 * asks OffsetAt for the offset and writes start plus offset. Nothing accumulates from frame to
 * frame, and changes made to the value elsewhere are overwritten.
 */
#include "engine/tween/OffsetTween.h"
#include "engine/core/Random.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
OffsetTween::OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         const Punch& punch, bool snapping)
    : _getter(std::move(getter)), _setter(std::move(setter)), _isShake(false), _punch(punch),
      _snapping(snapping)
{
}

OffsetTween::OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         const Shake& shake, bool snapping)
    : _getter(std::move(getter)), _setter(std::move(setter)), _isShake(true), _shake(shake),
      _snapping(snapping)
{
}

// Dropping the functions also frees whatever they captured; Render checks the setter and does
// nothing afterwards.
void OffsetTween::Release()
{
    TweenCore::Release();
    _getter = nullptr;
    _setter = nullptr;
}

void OffsetTween::ReadStart()
{
    _start = _getter ? _getter() : Vector3{0};
    if (_isShake) BuildShakePath();
}

void OffsetTween::BuildShakePath()
{
    const float pi = std::numbers::pi_v<float>;
    // At least two segments, so there is one waypoint between the two zero ends. Vibrato 10 over
    // 0.5 seconds gives 5 segments and 6 points.
    const int segments = std::max(2, static_cast<int>(std::lround(_shake.vibrato * duration)));
    float randomness = std::clamp(_shake.randomness, 0.0f, 180.0f);
    if (_shake.mode == ShakeRandomness::Harmonic) randomness *= 0.25f;
    const Vector3 s = _shake.strength;
    const Vector3 mask{s.x != 0 ? 1.0f : 0.0f, s.y != 0 ? 1.0f : 0.0f, s.z != 0 ? 1.0f : 0.0f};

    // The loop below skips the first and last points, which stay zero so the shake starts and ends
    // on the start value.
    _points.assign(static_cast<size_t>(segments) + 1, Vector3{0});
    float angle = Random::Range(0.0f, 360.0f);
    float zSign = Random::value() < 0.5f ? -1.0f : 1.0f;
    for (int i = 1; i < segments; ++i)
    {
        if (i > 1)
        {
            // Half a turn plus or minus the randomness throws each waypoint roughly to the
            // opposite side of the last. With randomness 0 the shake goes back and forth along one
            // line.
            angle += 180.0f + Random::Range(-randomness, randomness);
            zSign = -zSign;
        }
        const float rad = angle * pi / 180.0f;
        const float z = _shake.mode == ShakeRandomness::Full ? Random::Range(0.0f, 1.0f) * zSign : zSign;
        // Only the axes that shake count, so a vertical-only shake still moves the full strength.
        Vector3 dir = Vector3{std::cos(rad), std::sin(rad), z} * mask;
        const float len = glm::length(dir);
        // Masking can leave almost nothing, such as a vertical-only shake whose angle is near 0.
        // The masked axes are then used directly, which avoids dividing by zero.
        dir = len > 1e-4f ? dir / len : (glm::length(mask) > 0 ? mask / glm::length(mask) : Vector3{0});
        // With 5 segments the inner waypoints are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade =
            _shake.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        _points[static_cast<size_t>(i)] = dir * s * fade;
    }
}

Vector3 OffsetTween::OffsetAt(float e) const
{
    // Eases such as Back and Elastic go outside 0 to 1, which would index past the path.
    e = std::clamp(e, 0.0f, 1.0f);
    if (_isShake)
    {
        if (_points.size() < 2) return Vector3{0};
        const int segments = static_cast<int>(_points.size()) - 1;
        const float x = e * static_cast<float>(segments);
        // At e = 1 the floor equals the segment count; holding it one lower keeps point i + 1 in
        // range.
        const int i = std::min(segments - 1, static_cast<int>(std::floor(x)));
        const float f = x - static_cast<float>(i);
        return _points[static_cast<size_t>(i)] +
               (_points[static_cast<size_t>(i) + 1] - _points[static_cast<size_t>(i)]) * f;
    }
    if (e >= 1.0f) return Vector3{0};
    const float pi = std::numbers::pi_v<float>;
    const float vibrato = static_cast<float>(std::max(1, _punch.vibrato));
    float wave = std::sin(2 * pi * vibrato * e);
    // Elasticity scales only the swing against the punch, so 0 removes it. With vibrato 10 and
    // elasticity 0.5, e = 0.025 gives 0.975 of the amount and e = 0.075 gives -0.4625.
    if (wave < 0) wave *= std::clamp(_punch.elasticity, 0.0f, 1.0f);
    return _punch.amount * (wave * (1 - e));
}

void OffsetTween::Render(float, float toPos, int, bool)
{
    if (!_setter || TargetDead()) return;
    // A tween with no length counts as finished.
    const float t = duration > 0 ? toPos / duration : 1.0f;
    Vector3 offset = OffsetAt(Eased(t));
    // Whole-unit offsets, so the value still ends exactly where it started.
    if (_snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    _setter(_start + offset);
}
} // namespace engine
