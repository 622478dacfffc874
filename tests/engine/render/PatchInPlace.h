#pragma once
#include "engine/render/DrawList.h"
#include <cstring>
#include <span>

namespace engine
{
// Brings `kept` to what `fresh` holds as a draw pass that patches its list in place does: where the commands
// and indices are alike, only the quads whose vertices differ are overwritten, one run each; else a copy.
inline void PatchInPlace(DrawList& kept, const DrawList& fresh)
{
    if (!DrawList::SameShape(kept, fresh))
    {
        kept = fresh;
        return;
    }
    const std::span<const Vertex> to(fresh.vertices());
    for (size_t q = 0; q < to.size(); q += 4)
    {
        const size_t n = std::min<size_t>(4, to.size() - q);
        if (std::memcmp(&kept.vertices()[q], &to[q], n * sizeof(Vertex)) != 0)
            kept.OverwriteVertices(static_cast<uint32_t>(q), to.subspan(q, n));
    }
}
} // namespace engine
