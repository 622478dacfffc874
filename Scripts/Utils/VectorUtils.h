#pragma once
#include "engine/core/Math.h"

namespace Tessel::Scripts::Utils
{
// Vector helpers, and neighbours in a grid whose even rows are shifted half a cell.
class VectorUtils
{
public:
    static engine::Vector3 SnapZ(engine::Vector3 v) { return {v.x, v.y, 0}; }
    static engine::Vector3 SnapZCamera(engine::Vector3 v) { return {v.x, v.y, -10}; }
    static engine::Vector2Int SnapRow(engine::Vector2Int v);
    static engine::Vector2Int GetNext(engine::Vector2Int v, engine::Vector2Int dir);
    static engine::Vector2Int GetNext(engine::Vector2Int v, int x, int y) { return GetNext(v, {x, y}); }
    static engine::Vector2Int ToV2Int(engine::Vector2 v);
    static engine::Vector2Int ToV2Int(engine::Vector3 v) { return ToV2Int(engine::Vector2(v.x, v.y)); }
};
} // namespace Tessel::Scripts::Utils
