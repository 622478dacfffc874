#include "Scripts/Utils/VectorUtils.h"
#include <cmath>

namespace Tessel::Scripts::Utils
{
namespace
{
bool Even(int y)
{
    return y % 2 == 0;
}
int Truncated(float f)
{
    // Past an int's range (or not a number) there is no cell to name.
    if (!std::isfinite(f) || std::fabs(f) >= 2147483520.0f) return 0;
    return static_cast<int>(f);
}
} // namespace

engine::Vector2Int VectorUtils::SnapRow(engine::Vector2Int v)
{
    return Even(v.y) ? engine::Vector2Int(v.x - 1, v.y) : v;
}

engine::Vector2Int VectorUtils::GetNext(engine::Vector2Int v, engine::Vector2Int dir)
{
    int step = dir.x;
    if (dir.y != 0 && ((dir.x < 0 && Even(v.y)) || (dir.x > 0 && !Even(v.y)))) step = 0;
    return {v.x + step, v.y + dir.y};
}

engine::Vector2Int VectorUtils::ToV2Int(engine::Vector2 v)
{
    return {Truncated(v.x), Truncated(v.y)};
}
} // namespace Tessel::Scripts::Utils
