/*
 * Sorts its keys by time whenever they are set, which Evaluate relies on to stop at the first key
 * not before t.
 */
#include "engine/fx/ColorGradient.h"
#include <algorithm>

namespace engine
{
ColorGradient::ColorGradient(std::vector<Key> keys)
{
    SetKeys(std::move(keys));
}

ColorGradient ColorGradient::Between(const Color& from, const Color& to)
{
    return ColorGradient({{0, from}, {1, to}});
}

void ColorGradient::SetKeys(std::vector<Key> keys)
{
    _keys = std::move(keys);
    // Stable, so two keys at one time keep their given order and make a hard step.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const
{
    if (_keys.empty()) return Color::White();
    if (t <= _keys.front().time) return _keys.front().color;
    for (size_t i = 1; i < _keys.size(); ++i)
        if (t <= _keys[i].time)
        {
            const Key& a = _keys[i - 1];
            const Key& b = _keys[i];
            const float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t 0.3 mix a quarter of the way.
            return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    return _keys.back().color;
}
} // namespace engine
