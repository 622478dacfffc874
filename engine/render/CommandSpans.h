#pragma once
#include "engine/render/DrawList.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{
// Which vertices each command of a draw list reaches, so that the commands and quads using a run of
// overwritten vertices are found without walking the whole list. Made once per shape of the list (its
// commands and indices), which overwriting vertices keeps.
class CommandSpans
{
public:
    // A quad: six indices of a command from `first` (fewer at a command's end).
    static constexpr uint32_t kGroup = 6;

    // Made again when `list` has another shape than the one they were made for.
    void Fit(const DrawList& list);

    // visit(c) for each command c whose indices reach a vertex in [first, first + count), in order. It may
    // name a command that only spans the run (a vertex its indices skip), never miss one that uses it.
    template <typename Visit> void Commands(uint32_t first, uint32_t count, Visit visit) const
    {
        if (count == 0) return;
        const uint32_t last = first + count - 1;
        for (size_t c = 0; c < _spans.size(); ++c)
            if (_spans[c].lo <= last && _spans[c].hi >= first && _spans[c].lo <= _spans[c].hi) visit(c);
    }

    // visit(i) with the first index i of each quad of command `c` whose indices may reach a vertex in
    // [first, first + count), in order: every one that does, and perhaps one that only spans the run.
    template <typename Visit>
    void Groups(const DrawList& list, size_t c, uint32_t first, uint32_t count, Visit visit) const
    {
        if (count == 0) return;
        const DrawCommand& cmd = list.commands()[c];
        const uint32_t* idx = list.indices().data();
        const uint32_t end = cmd.firstIndex + cmd.indexCount, last = first + count - 1;
        uint32_t g = cmd.firstIndex;
        if (_spans[c].ordered)
        {
            // The quads' highest vertices never go down: skip to the first reaching the run.
            uint32_t lo = 0, hi = (cmd.indexCount + kGroup - 1) / kGroup;
            while (lo < hi)
            {
                const uint32_t mid = (lo + hi) / 2;
                if (Highest(idx, cmd.firstIndex + mid * kGroup, end) < first)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            for (g = cmd.firstIndex + lo * kGroup; g < end && Lowest(idx, g, end) <= last; g += kGroup)
                visit(g);
            return;
        }
        for (; g < end; g += kGroup)
        {
            const uint32_t n = std::min(kGroup, end - g);
            for (uint32_t k = 0; k < n; ++k)
                if (idx[g + k] >= first && idx[g + k] <= last)
                {
                    visit(g);
                    break;
                }
        }
    }

private:
    static uint32_t Lowest(const uint32_t* idx, uint32_t g, uint32_t end);
    static uint32_t Highest(const uint32_t* idx, uint32_t g, uint32_t end);

    struct Span
    {
        uint32_t lo = 1,
                 hi = 0;      // the lowest and highest vertex the command's indices name; none when lo > hi
        bool ordered = false; // its quads' lowest and highest vertices never go down from one to the next
    };
    bool _made = false;
    uint64_t _shape = 0;
    std::vector<Span> _spans;
};
} // namespace engine
