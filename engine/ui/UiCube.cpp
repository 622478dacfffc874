/*
 * Appends a cube filling the graphic's screen rectangle, or nothing when its colour is fully
 * transparent.
 */
#include "engine/ui/UiCube.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/DrawList.h"

namespace engine
{
void UiCube::Populate(DrawList& list, const UiDrawContext& ctx)
{
    const Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    CubeMesh::Append(list, GetScreenRect(ctx), c, depth);
}
} // namespace engine
