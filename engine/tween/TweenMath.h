/*
 * Supplies the arithmetic a value tween needs for its type: blending two ends, applying a relative
 * offset, and working out the shift gathered over whole loops. The primary template serves types
 * with plain vector-style operators, while the specialisations cover types that need rounding,
 * per-channel work or rotation rules.
 */
#pragma once
// Interpolation and offsets for every type a value tween can animate.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <cmath>

namespace engine
{
template <class T> struct TweenMath
{
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    // `change` repeated `times` times (incremental loops).
    static T Step(const T& start, const T& end, int times)
    {
        return (end - start) * static_cast<float>(times);
    }
};

template <> struct TweenMath<int>
{
    static int Lerp(int a, int b, float t)
    {
        // Works in double so the difference of two far-apart ints cannot overflow, then rounds to
        // nearest: 0 to 5 at t 0.5 gives 2.5, stored as 3.
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Step(int start, int end, int times) { return (end - start) * times; }
};

template <> struct TweenMath<Color>
{
    static Color Lerp(const Color& a, const Color& b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Step(const Color& s, const Color& e, int n)
    {
        const float k = static_cast<float>(n);
        return {(e.r - s.r) * k, (e.g - s.g) * k, (e.b - s.b) * k, (e.a - s.a) * k};
    }
};

template <> struct TweenMath<Quaternion>
{
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
    // A relative rotation is applied after the start rotation.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return b * a; }
    // The identity rotation, so adding it changes nothing and incremental loops repeat the same
    // turn.
    static Quaternion Step(const Quaternion&, const Quaternion&, int) { return Quaternion{1, 0, 0, 0}; }
};
} // namespace engine
