/*
 * Converts between Euler angles in degrees and quaternions, and holds small float helpers. Euler
 * and EulerAngles must keep the same axis order, since the second reads matrix entries that only
 * mean these angles in that order.
 */
#include "engine/core/Math.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine::MathUtil
{
// Euler angles apply z, then x, then y (roll, pitch, yaw), matching the editor convention the content uses.
Quaternion Euler(const Vector3& d)
{
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q)
{
    // Inverse of Euler() above (y * x * z order).
    const glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    const float sx = -m[2][1];
    if (std::abs(sx) < 0.99999f)
    {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // At 90 degrees up or down, y and z turn about the same axis, so z is set to 0 and y
        // carries the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg)
    {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Noise just below zero, such as -0.0001, would otherwise read as almost a full turn.
        if (w >= 359.9995f) w = 0;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}
float InverseLerp(float a, float b, float v)
{
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float c, float t, float d)
{
    // Lands exactly on the target: from 2 towards 10 by 3 gives 5, 8, 10.
    return std::abs(t - c) <= d ? t : c + (t > c ? d : -d);
}
bool Approximately(float a, float b)
{
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
} // namespace engine::MathUtil
