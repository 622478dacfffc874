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
    // The world centre of what `t` shows: the middle of its rectangle for a UI rectangle (whose position is
    // its pivot, often a corner or an edge), otherwise its position. Effects that start "at" a widget start
    // here.
    static engine::Vector3 WorldCentre(const engine::Transform* t);
};
} // namespace Tessel::Scripts::Utils
