/*
 * Reaches a hit's transform through its collider, or gives null without one.
 */
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/BoxHitArea.h"

namespace engine
{
Transform* RaycastHit2D::transform() const
{
    return collider ? collider->transform() : nullptr;
}
} // namespace engine
