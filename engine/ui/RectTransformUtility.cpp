/*
 * Maps screen points onto a rectangle's plane by casting a ray, and world points back to the
 * screen. The local conversion builds on the world one and the containment test on the local one,
 * so a point that cannot be converted counts as outside.
 */
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

namespace engine
{
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& out)
{
    if (!rect) return false;
    // Without a camera the pixel itself is the world point, and the ray runs along z.
    Vector3 origin(screenPoint, 0.0f), dir(0, 0, 1);
    if (camera)
    {
        origin = camera->ScreenToWorldPoint(Vector3(screenPoint, 0.0f));
        dir = camera->transform()->rotation() * Vector3(0, 0, 1);
    }
    const Vector3 planePoint = rect->position();
    const Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    const float denom = glm::dot(normal, dir);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::abs(denom) < 1e-6f) return false;
    // Distance along the ray to the plane; it may be negative, so planes on either side of the
    // origin are hit.
    const float t = glm::dot(planePoint - origin, normal) / denom;
    out = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& out)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Matrix4 m = rect->LocalToWorld();
    const float det = glm::determinant(m);
    // A zero scale on one axis makes the determinant 0 and the matrix impossible to invert. A
    // uniform scale of 0.001 gives 1e-9 and still passes.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const Vector3 local = Vector3(glm::inverse(m) * Vector4(world, 1.0f));
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    out = Vector2(local);
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world)
{
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->rect().Contains(local);
}
} // namespace engine
