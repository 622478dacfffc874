#pragma once
#include "engine/core/Math.h"

namespace engine
{
class Transform;
}

namespace Tessel::Scripts::Utils
{
class TransformUtils
{
public:
    // Moves the parent of `mainTR` to world position `v` without moving its children (they end in reverse
    // sibling order).
    static void SetParentPosition(engine::Transform* mainTR, engine::Vector3 v);
};
} // namespace Tessel::Scripts::Utils
