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
    const auto& a = kept.commands();
    const auto& b = fresh.commands();
    bool alike = a.size() == b.size() && kept.indices() == fresh.indices() &&
                 kept.vertices().size() == fresh.vertices().size();
    for (size_t c = 0; alike && c < a.size(); ++c)
        alike = a[c].texture == b[c].texture && a[c].firstIndex == b[c].firstIndex &&
                a[c].indexCount == b[c].indexCount && a[c].clipped == b[c].clipped &&
                (!a[c].clipped || a[c].clip == b[c].clip);
    if (!alike)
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
