#pragma once
#include "engine/anim/Keyframe.h"
#include <cstddef>
#include <vector>

namespace engine
{
// A value over time, given by keys in time order. Before the first key it holds the first value,
// after the last key the last value.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Inserts a key keeping the time order; a key at the same time replaces the old one.
    void AddKey(const Keyframe& key);
    void AddKey(float time, float value, KeyInterpolation interpolation = KeyInterpolation::Linear);
    const std::vector<Keyframe>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }

    float Evaluate(float time) const;
    // Time of the last key (0 with none).
    float Duration() const;

private:
    float Slope(std::size_t i) const;
    std::vector<Keyframe> _keys;
};
} // namespace engine
