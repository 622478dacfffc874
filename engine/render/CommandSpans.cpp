/*
 * Records for each draw command the lowest and highest vertex index it uses, and whether its index
 * groups run in rising order. The result is kept until the list's shape version changes.
 */
#include "engine/render/CommandSpans.h"
#include <algorithm>

namespace engine
{
uint32_t CommandSpans::Lowest(const uint32_t* idx, uint32_t g, uint32_t end)
{
    // The last group may be short, so it is cut at end; g must lie below end.
    return *std::min_element(idx + g, idx + std::min(g + kGroup, end));
}

uint32_t CommandSpans::Highest(const uint32_t* idx, uint32_t g, uint32_t end)
{
    return *std::max_element(idx + g, idx + std::min(g + kGroup, end));
}

void CommandSpans::Fit(const DrawList& list)
{
    if (_made && _shape == list.shapeVersion()) return;
    _made = true;
    _shape = list.shapeVersion();
    const auto& commands = list.commands();
    const uint32_t* idx = list.indices().data();
    _spans.assign(commands.size(), {});
    for (size_t c = 0; c < commands.size(); ++c)
    {
        const DrawCommand& cmd = commands[c];
        const uint32_t end = cmd.firstIndex + cmd.indexCount;
        Span& s = _spans[c];
        if (cmd.indexCount == 0) continue;
        s.lo = UINT32_MAX;
        s.ordered = true;
        uint32_t lastLo = 0, lastHi = 0;
        for (uint32_t g = cmd.firstIndex; g < end; g += kGroup)
        {
            const uint32_t lo = Lowest(idx, g, end), hi = Highest(idx, g, end);
            // Both bounds must never fall from group to group: 0..5 then 4..9 stays ordered, but a
            // following 2..12 clears the flag, as 2 < 4.
            if (g > cmd.firstIndex && (lo < lastLo || hi < lastHi)) s.ordered = false;
            lastLo = lo;
            lastHi = hi;
            s.lo = std::min(s.lo, lo);
            s.hi = std::max(s.hi, hi);
        }
    }
}
} // namespace engine
