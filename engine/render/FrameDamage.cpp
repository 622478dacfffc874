#include "engine/render/FrameDamage.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine
{
namespace
{
// Changed places are grown by this much: a triangle's edge pixels and a filtered copy's rounding stay inside.
constexpr int kGrow = 2;
// Damage covering more of the window than this is drawn as a whole frame.
constexpr double kWholeFrameShare = 0.6;
// Rectangles drawn apart: each one walks the frame's commands again.
constexpr size_t kMaxDamageRects = 6;
// Two rectangles are drawn as one when that draws at most this many more pixels (and no more than a 64th of
// the window).
constexpr long kMergeSlack = 4096;
// A changed command is matched again with the one this many places on (one added or removed).
constexpr size_t kResyncLookAhead = 8;
// A quad is drawn as a unit (a filtered copy, or two triangles), so changes are looked for quad by quad.
constexpr uint32_t kGroup = CommandSpans::kGroup;

// One command of a frame with the version of its texture when it was drawn.
struct CommandRef
{
    const DrawList* list = nullptr;
    const DrawCommand* cmd = nullptr;
    uint32_t version = 0;
};

bool SameGroup(const DrawList& a, uint32_t ia, const DrawList& b, uint32_t ib, uint32_t count)
{
    const auto& xa = a.indices();
    const auto& xb = b.indices();
    for (uint32_t k = 0; k < count; ++k)
    {
        // The index pattern picks the filtered copy, so it counts as well as the vertices.
        if (xa[ia + k] - xa[ia] != xb[ib + k] - xb[ib]) return false;
        if (std::memcmp(&a.vertices()[xa[ia + k]], &b.vertices()[xb[ib + k]], sizeof(Vertex)) != 0)
            return false;
    }
    return true;
}

// As SameGroup for a whole command, in two passes: the index pattern, then the vertices it spans in one
// compare. It is stricter only where a span holds vertices its indices leave out (lists hold none): more
// damage then, never less.
bool SameRun(const DrawList& a, uint32_t ia, const DrawList& b, uint32_t ib, uint32_t count)
{
    if (count == 0) return true;
    const uint32_t* xa = a.indices().data() + ia;
    const uint32_t* xb = b.indices().data() + ib;
    const uint32_t a0 = xa[0], b0 = xb[0];
    uint32_t lo = a0, hi = a0;
    for (uint32_t k = 0; k < count; ++k)
    {
        if (xa[k] - a0 != xb[k] - b0) return false;
        lo = std::min(lo, xa[k]);
        hi = std::max(hi, xa[k]);
    }
    const uint32_t loB = lo - a0 + b0;
    if (hi >= a.vertices().size() || hi - lo + loB >= b.vertices().size())
        return SameGroup(a, ia, b, ib, count);
    return std::memcmp(&a.vertices()[lo], &b.vertices()[loB], (hi - lo + 1) * sizeof(Vertex)) == 0;
}

bool SameHeader(const CommandRef& a, const CommandRef& b)
{
    const DrawCommand& x = *a.cmd;
    const DrawCommand& y = *b.cmd;
    return x.texture == y.texture && a.version == b.version && x.indexCount == y.indexCount &&
           x.clipped == y.clipped && (!x.clipped || x.clip == y.clip);
}

bool SameCommand(const CommandRef& a, const CommandRef& b)
{
    return SameHeader(a, b) &&
           SameRun(*a.list, a.cmd->firstIndex, *b.list, b.cmd->firstIndex, a.cmd->indexCount);
}

void Flatten(const DrawList& list, std::vector<CommandRef>& out, const std::vector<uint32_t>& versions)
{
    const auto& commands = list.commands();
    for (size_t c = 0; c < commands.size(); ++c)
        out.push_back({&list, &commands[c], versions[c]});
}

// The window pixels a run of a command's indices covers, grown a little, inside its clip.
PixelBox IndicesBox(const CommandRef& r, uint32_t first, uint32_t count, float h)
{
    const auto& v = r.list->vertices();
    const auto& idx = r.list->indices();
    if (count == 0) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (uint32_t i = first; i < first + count; ++i)
    {
        const Vector2& p = v[idx[i]].position;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Far off-window coordinates would overflow an int.
    constexpr float kFar = 1 << 24;
    const auto px = [&](float f) { return static_cast<int>(std::clamp(f, -kFar, kFar)); };
    PixelBox box{px(std::floor(x0)) - kGrow, px(std::floor(h - y1)) - kGrow, px(std::ceil(x1)) + kGrow,
                 px(std::ceil(h - y0)) + kGrow};
    if (r.cmd->clipped) box = box.Intersect(PixelBox::OfClip(r.cmd->clip, h));
    return box;
}

PixelBox RefBox(const CommandRef& r, float h)
{
    return IndicesBox(r, r.cmd->firstIndex, r.cmd->indexCount, h);
}

// Where a command drawn in place of another may change pixels: its quads that differ when only those do,
// else both whole.
void AddChanged(const CommandRef& was, const CommandRef& now, size_t at, float h, std::vector<PixelBox>& out)
{
    if (!SameHeader(was, now))
    {
        out.push_back(RefBox(was, h).At(at));
        out.push_back(RefBox(now, h).At(at));
        return;
    }
    const uint32_t count = now.cmd->indexCount;
    for (uint32_t g = 0; g < count; g += kGroup)
    {
        const uint32_t n = std::min(kGroup, count - g);
        if (SameGroup(*was.list, was.cmd->firstIndex + g, *now.list, now.cmd->firstIndex + g, n)) continue;
        out.push_back(IndicesBox(was, was.cmd->firstIndex + g, n, h).At(at));
        out.push_back(IndicesBox(now, now.cmd->firstIndex + g, n, h).At(at));
    }
}

// Matches the commands of two frames in order; a pixel that no unmatched or changed command covers is
// covered by the same commands in the same order in both, so it keeps its value. `base`: where `now` starts
// in the frame.
void AddDifferences(const std::vector<CommandRef>& was, const std::vector<CommandRef>& now, size_t base,
                    float h, std::vector<PixelBox>& out)
{
    size_t i = 0, j = 0;
    while (i < was.size() && j < now.size())
    {
        if (SameCommand(was[i], now[j]))
        {
            ++i;
            ++j;
            continue;
        }
        bool resynced = false;
        for (size_t k = 1; k <= kResyncLookAhead && !resynced; ++k)
        {
            if (j + k < now.size() && SameCommand(was[i], now[j + k]))
            {
                for (; k > 0; --k, ++j)
                    out.push_back(RefBox(now[j], h).At(base + j));
                resynced = true;
            }
            else if (i + k < was.size() && SameCommand(was[i + k], now[j]))
            {
                for (; k > 0; --k)
                    out.push_back(RefBox(was[i++], h).At(base + j));
                resynced = true;
            }
        }
        if (!resynced)
        {
            AddChanged(was[i], now[j], base + j, h, out);
            ++i;
            ++j;
        }
    }
    for (; i < was.size(); ++i)
        out.push_back(RefBox(was[i], h).At(base + j));
    for (; j < now.size(); ++j)
        out.push_back(RefBox(now[j], h).At(base + j));
}

// Merges rectangles that cost little more drawn as one, then the cheapest pairs until few are left.
void Merge(std::vector<PixelBox>& boxes, long windowArea)
{
    const long slack = std::min(kMergeSlack, windowArea / 64);
    const auto extra = [](const PixelBox& a, const PixelBox& b)
    { return a.Union(b).Area() - a.Area() - b.Area() + a.Intersect(b).Area(); };
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size();)
                if (extra(boxes[a], boxes[b]) <= slack)
                {
                    boxes[a] = boxes[a].Union(boxes[b]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                    b = a + 1; // grown, it may take in one it passed over
                }
                else
                    ++b;
    }
    while (boxes.size() > kMaxDamageRects)
    {
        size_t bestA = 0, bestB = 1;
        long best = LONG_MAX;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (const long e = extra(boxes[a], boxes[b]); e < best)
                {
                    best = e;
                    bestA = a;
                    bestB = b;
                }
        boxes[bestA] = boxes[bestA].Union(boxes[bestB]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}
// Sorted, with runs that overlap or touch made one.
void Coalesce(std::vector<std::pair<uint32_t, uint32_t>>& runs)
{
    std::sort(runs.begin(), runs.end());
    size_t kept = 0;
    for (const auto& [first, count] : runs)
    {
        if (kept > 0 && first <= runs[kept - 1].first + runs[kept - 1].second)
        {
            auto& last = runs[kept - 1];
            last.second = std::max(last.first + last.second, first + count) - last.first;
        }
        else
            runs[kept++] = {first, count};
    }
    runs.resize(kept);
}
} // namespace

uint32_t FrameDamage::VersionOf(TextureId id)
{
    if (id == 0) return 0;
    const TextureData* data = TextureStore::Peek(id);
    return data ? data->version : 0;
}

FrameDamage::Versions FrameDamage::VersionsOf(const std::vector<DrawList>& lists)
{
    Versions out;
    VersionsOf(lists, out);
    return out;
}

void FrameDamage::VersionsOf(const std::vector<DrawList>& lists, Versions& out)
{
    out.resize(lists.size());
    for (size_t l = 0; l < lists.size(); ++l)
    {
        out[l].clear();
        for (const DrawCommand& cmd : lists[l].commands())
            out[l].push_back(VersionOf(cmd.texture));
    }
}

PixelBox FrameDamage::CommandBox(const DrawList& list, const DrawCommand& cmd, float h)
{
    return RefBox({&list, &cmd, 0}, h);
}

bool FrameDamage::Shows(const std::vector<DrawList>& lists, const Versions& versions,
                        const Color& clear) const
{
    if (!_shown || !(_clear == clear) || _lists.size() != lists.size() || _versions != versions) return false;
    for (size_t i = 0; i < lists.size(); ++i)
    {
        // A list only overwritten since is compared where it was overwritten.
        const DrawList& was = _lists[i];
        bool same = true;
        if (lists[i].EditsSince(was.version(),
                                [&](uint32_t first, uint32_t count)
                                {
                                    same = same &&
                                           std::memcmp(&was.vertices()[first], &lists[i].vertices()[first],
                                                       count * sizeof(Vertex)) == 0;
                                }))
        {
            if (!same) return false;
        }
        else if (!DrawList::Same(was, lists[i]))
            return false;
    }
    return true;
}

bool FrameDamage::FromEdits(size_t l, const DrawList& now, const std::vector<uint32_t>& versions, size_t base,
                            float h, std::vector<PixelBox>& out)
{
    const DrawList& was = _lists[l];
    _runs.clear();
    // Answered only while the commands and indices stayed as shown: the overwritten vertices are all that
    // differ, besides the textures' versions.
    if (!now.EditsSince(was.version(),
                        [&](uint32_t first, uint32_t count) { _runs.emplace_back(first, count); }))
        return false;
    Coalesce(_runs);
    const size_t from = out.size();
    if (_spans.size() <= l) _spans.resize(l + 1);
    CommandSpans& spans = _spans[l];
    spans.Fit(now);
    const auto& commands = now.commands();
    for (size_t c = 0; c < commands.size(); ++c)
        if (_versions[l][c] != versions[c])
        {
            out.push_back(RefBox({&was, &was.commands()[c], 0}, h).At(base + c));
            out.push_back(RefBox({&now, &commands[c], 0}, h).At(base + c));
        }
    for (const auto& [first, count] : _runs)
        spans.Commands(first, count,
                       [&](size_t c)
                       {
                           if (_versions[l][c] != versions[c]) return;
                           const CommandRef a{&was, &was.commands()[c], 0}, b{&now, &commands[c], 0};
                           const uint32_t end = commands[c].firstIndex + commands[c].indexCount;
                           spans.Groups(now, c, first, count,
                                        [&](uint32_t g)
                                        {
                                            const uint32_t n = std::min(kGroup, end - g);
                                            if (SameGroup(was, g, now, g, n)) return;
                                            const PixelBox from = IndicesBox(a, g, n, h).At(base + c);
                                            const PixelBox to = IndicesBox(b, g, n, h).At(base + c);
                                            out.push_back(from);
                                            // Recoloured in place: one box.
                                            if (!(to == from)) out.push_back(to);
                                        });
                       });
    // In the order of the commands, as a whole compare finds them.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                     [](const PixelBox& a, const PixelBox& b) { return a.first < b.first; });
    return true;
}

bool FrameDamage::Find(const std::vector<DrawList>& lists, const Versions& versions, const Color& clear,
                       Vector2Int output, std::vector<PixelBox>& out)
{
    _fromEdits = 0;
    if (!_shown || !(_clear == clear) || !(_size == output)) return false;
    const float h = static_cast<float>(output.y);
    const PixelBox window{0, 0, output.x, output.y};
    std::vector<PixelBox>& boxes = _boxes;
    boxes.clear();
    std::vector<CommandRef> was, now;
    if (_lists.size() == lists.size())
    {
        size_t base = 0;
        for (size_t l = 0; l < lists.size(); base += lists[l].commands().size(), ++l)
        {
            if (_versions[l] == versions[l] && _lists[l].version() == lists[l].version()) continue;
            if (FromEdits(l, lists[l], versions[l], base, h, boxes))
            {
                ++_fromEdits;
                continue;
            }
            if (_versions[l] == versions[l] && DrawList::Same(_lists[l], lists[l])) continue;
            was.clear();
            now.clear();
            Flatten(_lists[l], was, _versions[l]);
            Flatten(lists[l], now, versions[l]);
            AddDifferences(was, now, base, h, boxes);
        }
    }
    else
    {
        for (size_t l = 0; l < _lists.size(); ++l)
            Flatten(_lists[l], was, _versions[l]);
        for (size_t l = 0; l < lists.size(); ++l)
            Flatten(lists[l], now, versions[l]);
        AddDifferences(was, now, 0, h, boxes);
    }
    out.clear();
    for (const PixelBox& b : boxes)
        if (const PixelBox in = b.Intersect(window); !in.Empty()) out.push_back(in);
    Merge(out, window.Area());
    long area = 0;
    for (const PixelBox& b : out)
        area += b.Area();
    return static_cast<double>(area) <= kWholeFrameShare * static_cast<double>(window.Area());
}

void FrameDamage::Presented(const std::vector<DrawList>& lists, const Versions& versions, const Color& clear,
                            Vector2Int output, const std::vector<PixelBox>& damage)
{
    _lists = lists;
    _versions = versions;
    _clear = clear;
    _size = output;
    _shown = true;
    _damage = damage;
}

void FrameDamage::Forget()
{
    _shown = false;
}

bool FrameDamage::DrawnLastFrame(const PixelBox& box) const
{
    return std::find(_damage.begin(), _damage.end(), box) != _damage.end();
}

bool FrameDamage::MovedSinceLastFrame(const PixelBox& box) const
{
    return std::any_of(_damage.begin(), _damage.end(),
                       [&](const PixelBox& d)
                       { return d.first == box.first && d.Meets(box) && !(d == box); });
}
} // namespace engine
