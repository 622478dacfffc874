/*
 * Reduces a 3D transform to the flat pose physics uses, and tests cheaply whether a pose has
 * changed.
 */
#include "engine/physics/Pose2D.h"
#include "engine/core/Transform.h"
#include <cmath>

namespace engine
{
Pose2D Pose2D::Of(const Transform& t)
{
    Pose2D p;
    const Vector3 pos = t.position();
    p.position = {pos.x, pos.y};
    p.angle = MathUtil::EulerAngles(t.rotation()).z;
    const Vector3 s = t.lossyScale();
    p.scale = {std::abs(s.x), std::abs(s.y)};
    return p;
}

uint64_t Pose2D::ChainStamp(const Transform& t)
{
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent())
    {
        h = (h ^ p->version()) * 1099511628211ull;
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    }
    // Never returns 0, which leaves that value free to mean "no stamp yet".
    return h == 0 ? 1 : h;
}

bool Pose2D::SameAngle(float a, float b)
{
    float d = std::fmod(std::abs(a - b), 360.0f);
    // 359 and 1 differ by 358, which folds to 2.
    if (d > 180.0f) d = 360.0f - d;
    return d < 1e-4f;
}
} // namespace engine
