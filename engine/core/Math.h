#pragma once
// Vector and quaternion types of the engine: glm, named as the game reads them.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace MathUtil
{
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q); // degrees, each in [0, 360)
float Lerp(float a, float b, float t);    // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
} // namespace MathUtil
} // namespace engine
