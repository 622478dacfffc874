/*
 * Stores keys sorted by time and evaluates the value between them. Evaluate relies on that order
 * for its binary search, and both the constructor and AddKey keep it.
 */
#include "engine/anim/AnimationCurve.h"
#include <algorithm>

namespace engine
{
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // Stable, so keys sharing a time keep their given order. The constructor keeps such
    // duplicates, which make a jump; AddKey would replace the old key.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value)
{
    return AnimationCurve({{0, value, KeyInterpolation::Constant}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

void AnimationCurve::AddKey(const Keyframe& key)
{
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time)
        *it = key;
    else
        _keys.insert(it, key);
}

void AnimationCurve::AddKey(float time, float value, KeyInterpolation interpolation)
{
    AddKey(Keyframe{time, value, interpolation});
}

float AnimationCurve::Duration() const
{
    return _keys.empty() ? 0.0f : _keys.back().time;
}

// Catmull-Rom style slope at key i: the secant through its neighbours (one-sided at the ends).
float AnimationCurve::Slope(size_t i) const
{
    // For keys (0, 0), (1, 2), (2, 6) the slopes are 2, 3 and 4: the middle one is 6 / 2, the ends
    // use their single neighbour.
    const size_t prev = i == 0 ? i : i - 1;
    const size_t next = i + 1 < _keys.size() ? i + 1 : i;
    const float dt = _keys[next].time - _keys[prev].time;
    return dt > 0 ? (_keys[next].value - _keys[prev].value) / dt : 0.0f;
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key strictly later than time. The range checks above guarantee that it
    // exists and has a key before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i1 = static_cast<size_t>(next - _keys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = _keys[i0];
    const Keyframe& b = _keys[i1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (time - a.time) / span;
    // The earlier key decides how the whole span up to the next key is shaped.
    switch (a.interpolation)
    {
    case KeyInterpolation::Constant:
        return a.value;
    case KeyInterpolation::Smooth:
    {
        // Cubic Hermite blend. Slopes are per second, so they are scaled by the span to match u,
        // which runs from 0 to 1.
        const float m0 = Slope(i0) * span, m1 = Slope(i1) * span;
        const float u2 = u * u, u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
               (u3 - u2) * m1;
    }
    case KeyInterpolation::Linear:
        break;
    }
    return a.value + (b.value - a.value) * u;
}
} // namespace engine
