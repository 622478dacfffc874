#include "engine/render/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlImageIO.h"
#include "engine/render/TextureStore.h"
#include <SDL.h>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine
{
namespace
{
Uint8 Byte(float v)
{
    // lround of a value in 0..255, without its call: in double the half added is exact.
    return static_cast<Uint8>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5);
}

struct UploadedTexture
{
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
    bool columnsAlike = false; // every row one colour: a vertical gradient
};

bool ColumnsAlike(const TextureData& data)
{
    for (int y = 0; y < data.height; ++y)
    {
        const uint32_t* row = data.pixels.data() + static_cast<size_t>(y) * data.width;
        for (int x = 1; x < data.width; ++x)
            if (row[x] != row[0]) return false;
    }
    return true;
}

constexpr int kPruneEveryFrames = 120;
// A kept texture not drawn for this many frames (a second) is dropped: an animation would otherwise leave one
// per size it passed through.
constexpr int kPrescaledFrames = 60;
// Pixels all kept textures may hold (2 MiB); what a frame needs is made even past it.
constexpr long kKeptPixels = 512 * 1024;
constexpr int kStripWidth = 32;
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

// Window pixels, top-left origin, x1/y1 exclusive; with the first command of the frame (counted over all its
// lists) whose drawing changed there.
struct Box
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    size_t first = SIZE_MAX;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    Box Union(const Box& o) const
    {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1),
                std::min(first, o.first)};
    }
    Box Intersect(const Box& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1), first};
    }
    Box At(size_t command) const { return {x0, y0, x1, y1, command}; }
    bool operator==(const Box& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    bool Meets(const Box& o) const { return !Intersect(o).Empty(); }
    bool Contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    SDL_Rect Sdl() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// The pixels a clip lets through, as Draw sets it.
Box ClipBox(const Rect& clip, float h)
{
    return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(h - clip.yMax())),
            static_cast<int>(std::ceil(clip.xMax())), static_cast<int>(std::ceil(h - clip.y))};
}

uint32_t VersionOf(TextureId id)
{
    if (id == 0) return 0;
    const TextureData* data = TextureStore::Peek(id);
    return data ? data->version : 0;
}

// One command of a frame with the version of its texture when it was drawn.
struct CommandRef
{
    const DrawList* list = nullptr;
    const DrawCommand* cmd = nullptr;
    uint32_t version = 0;
};

// A quad is drawn as a unit (a filtered copy, or two triangles), so changes are looked for quad by quad.
constexpr uint32_t kGroup = 6;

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
           SameGroup(*a.list, a.cmd->firstIndex, *b.list, b.cmd->firstIndex, a.cmd->indexCount);
}

bool SameList(const DrawList& a, const DrawList& b)
{
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes");
    const auto& ca = a.commands();
    const auto& cb = b.commands();
    if (ca.size() != cb.size() || a.vertices().size() != b.vertices().size() ||
        a.indices().size() != b.indices().size())
        return false;
    for (size_t i = 0; i < ca.size(); ++i)
        if (ca[i].texture != cb[i].texture || ca[i].firstIndex != cb[i].firstIndex ||
            ca[i].indexCount != cb[i].indexCount || ca[i].clipped != cb[i].clipped ||
            (ca[i].clipped && !(ca[i].clip == cb[i].clip)))
            return false;
    return std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices().data(), b.indices().data(), a.indices().size() * sizeof(uint32_t)) == 0;
}

void Flatten(const DrawList& list, std::vector<CommandRef>& out, const std::vector<uint32_t>* versions)
{
    const auto& commands = list.commands();
    for (size_t c = 0; c < commands.size(); ++c)
        out.push_back({&list, &commands[c], versions ? (*versions)[c] : VersionOf(commands[c].texture)});
}

} // namespace

struct SdlRenderer::Impl
{
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<TextureId, UploadedTexture> textures;
    // The completed frame's vertices as SDL takes them and its commands' bounds, made once a frame for the
    // lists that are drawn: a frame drawn in several rectangles walks them once each.
    struct ListCache
    {
        bool vertices = false, boxes = false;
        std::vector<SDL_Vertex> converted;
        std::vector<Box> commandBoxes;
    };
    std::vector<ListCache> cache;
    int cacheHeight = -1;
    std::vector<SDL_Vertex> other; // a list that is not the completed frame's
    const std::vector<SDL_Vertex>* scratchOf = &other;
    const std::vector<SDL_Vertex>& scratchRef() const { return *scratchOf; }

    void ResetCache(int outputHeight)
    {
        cache.assign(completed.size(), {});
        cacheHeight = outputHeight;
    }
    ListCache* CacheOf(const DrawList& list, int outputHeight)
    {
        if (outputHeight != cacheHeight || cache.size() != completed.size()) ResetCache(outputHeight);
        if (completed.empty() || &list < completed.data() || &list >= completed.data() + completed.size())
            return nullptr;
        return &cache[static_cast<size_t>(&list - completed.data())];
    }
    static void Convert(const DrawList& list, float h, std::vector<SDL_Vertex>& out)
    {
        const auto& verts = list.vertices();
        out.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i)
        {
            const Vertex& v = verts[i];
            out[i].position = {v.position.x, h - v.position.y};
            out[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            out[i].tex_coord = {v.uv.x, v.uv.y};
        }
    }
    const std::vector<Box>* BoxesOf(const DrawList& list, int outputHeight)
    {
        ListCache* c = CacheOf(list, outputHeight);
        if (!c) return nullptr;
        if (!c->boxes)
        {
            const float h = static_cast<float>(outputHeight);
            c->commandBoxes.clear();
            for (const DrawCommand& cmd : list.commands())
                c->commandBoxes.push_back(CommandBox({&list, &cmd, 0}, h));
            c->boxes = true;
        }
        return &c->commandBoxes;
    }
    // The frame being built and the last completed one, kept so a screenshot can draw it again.
    std::vector<DrawList> building;
    size_t buildingCount = 0; // lists of `building` in use: the rest keep their memory for the next frames
    std::vector<DrawList> completed;
    std::vector<std::vector<uint32_t>> completedVersions; // per list, per command: its texture's version
    Color buildingClear = Color::Black();
    Color completedClear = Color::Black();
    bool inFrame = false;
    bool drawEachFrame = true;
    // What the window shows: the lists and the versions of the textures they drew, as last presented.
    std::vector<DrawList> presented;
    std::vector<std::vector<uint32_t>> presentedVersions;
    Color presentedClear = Color::Black();
    Vector2Int presentedSize{0, 0};
    bool mustRedraw = true;
    int presentedCount = 0;
    long drawnPixels = 0;
    // The software renderer draws into the window's own surface, which keeps the picture between frames: a
    // frame then draws only the places that changed.
    bool softwareSampling = false;

    // A filtered copy cut by a clip samples differently from the whole one, so where the changed places cut
    // one it is scaled once, whole, into a texture of its size (as SDL scales it on the way) and copied 1:1
    // under the clip.
    struct Prescaled
    {
        TextureId id = 0;
        uint32_t version = 0;
        SDL_Rect source{};
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
        Box visible; // of its pixels that are not fully transparent: blending the rest changes nothing
    };
    std::vector<Prescaled> prescaled;
    // Stretches drawn last frame and this one: one drawn again is worth keeping scaled.
    std::vector<Prescaled> seen, seenNext;
    struct Sampled
    {
        TextureId id = 0;
        uint32_t version = 0;
        SDL_FRect corners{}; // top-left and bottom-right, from the texture's corner pixel
        SDL_FRect uv{};
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
        Box visible;
        bool Same(const Sampled& o) const
        {
            return id == o.id && version == o.version &&
                   std::memcmp(&corners, &o.corners, sizeof corners) == 0 &&
                   std::memcmp(&uv, &o.uv, sizeof uv) == 0;
        }
    };
    std::vector<Sampled> sampled;
    long keptPixels = 0; // of the kept textures, prescaled and sampled

    // Drops the kept textures longest not drawn (none drawn this frame) until `more` pixels fit the budget.
    bool MakeRoom(long more)
    {
        while (keptPixels + more > kKeptPixels)
        {
            int oldest = presentedCount;
            for (const Prescaled& p : prescaled)
                oldest = std::min(oldest, p.lastUsed);
            for (const Sampled& p : sampled)
                oldest = std::min(oldest, p.lastUsed);
            if (oldest >= presentedCount) return false;
            DropKept([&](int lastUsed, TextureId, uint32_t) { return lastUsed == oldest; });
        }
        return true;
    }
    template <typename Stale> void DropKept(Stale stale)
    {
        std::erase_if(prescaled,
                      [&](const Prescaled& p)
                      {
                          const bool drop = stale(p.lastUsed, p.id, p.version);
                          if (drop)
                          {
                              SDL_DestroyTexture(p.texture);
                              keptPixels -= static_cast<long>(p.width) * p.height;
                          }
                          return drop;
                      });
        std::erase_if(sampled,
                      [&](const Sampled& p)
                      {
                          const bool drop = stale(p.lastUsed, p.id, p.version);
                          if (drop)
                          {
                              int w = 0, h = 0;
                              SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
                              SDL_DestroyTexture(p.texture);
                              keptPixels -= static_cast<long>(w) * h;
                          }
                          return drop;
                      });
    }

    // The still bottom of a rectangle that changes in place frame after frame, drawn once.
    struct Underlay
    {
        Box rect;
        size_t first = SIZE_MAX; // the commands below it are in the picture
        uint64_t hash = 0;       // of what they draw there
        SDL_Texture* texture = nullptr;
        int lastUsed = 0;
    };
    std::vector<Underlay> underlays;
    std::vector<Box> lastDamage;
    std::vector<uint32_t> pixels;

    void DrawArea(const Box& area, size_t from, size_t to, int outputHeight);
    uint64_t UnderHash(const Box& area, size_t first, int outputHeight);
    void DrawDamage(const Box& box, int outputHeight);
    void DropUnderlays(bool all)
    {
        std::erase_if(underlays,
                      [&](const Underlay& u)
                      {
                          const bool drop = all || u.lastUsed < presentedCount;
                          if (drop) SDL_DestroyTexture(u.texture);
                          return drop;
                      });
    }

    ~Impl()
    {
        DropUnderlays(true);
        for (auto& [id, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (Prescaled& p : prescaled)
            SDL_DestroyTexture(p.texture);
        for (Sampled& p : sampled)
            SDL_DestroyTexture(p.texture);
    }

    SDL_Texture* TextureFor(TextureId id)
    {
        if (id == 0) return nullptr;
        const TextureData* data = TextureStore::Peek(id);
        auto it = textures.find(id);
        if (!data || data->width <= 0 || data->height <= 0)
        {
            if (it != textures.end())
            {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                textures.erase(it);
            }
            return nullptr;
        }
        UploadedTexture& t = textures[id];
        if (t.texture && t.version == data->version) return t.texture;
        if (t.texture && (t.width != data->width || t.height != data->height))
        {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
        if (!t.texture)
        {
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          data->width, data->height);
            if (!t.texture)
            {
                Log::Error("Cannot create texture \"" + data->name + "\": " + SDL_GetError());
                textures.erase(id);
                return nullptr;
            }
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            t.width = data->width;
            t.height = data->height;
        }
        data = TextureStore::Get(id); // paints it
        SDL_UpdateTexture(t.texture, nullptr, data->pixels.data(), data->width * 4);
        t.version = data->version;
        t.columnsAlike = ColumnsAlike(*data);
        // SDL holds the pixels now (its surface, or the GPU); the store makes them again if asked.
        TextureStore::DropPixels(id);
        return t.texture;
    }

    static std::vector<std::vector<uint32_t>> VersionsOf(const std::vector<DrawList>& lists)
    {
        std::vector<std::vector<uint32_t>> out(lists.size());
        for (size_t l = 0; l < lists.size(); ++l)
            for (const DrawCommand& cmd : lists[l].commands())
                out[l].push_back(VersionOf(cmd.texture));
        return out;
    }

    // The frame just completed looks exactly like the one on screen.
    bool ShowsCompleted() const
    {
        if (mustRedraw || !(presentedClear == completedClear) || presented.size() != completed.size() ||
            presentedVersions != completedVersions)
            return false;
        for (size_t i = 0; i < completed.size(); ++i)
            if (!SameList(presented[i], completed[i])) return false;
        return true;
    }

    // The window pixels a run of a command's indices covers, grown a little, inside its clip.
    static Box IndicesBox(const CommandRef& r, uint32_t first, uint32_t count, float h)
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
        Box box{px(std::floor(x0)) - kGrow, px(std::floor(h - y1)) - kGrow, px(std::ceil(x1)) + kGrow,
                px(std::ceil(h - y0)) + kGrow};
        if (r.cmd->clipped) box = box.Intersect(ClipBox(r.cmd->clip, h));
        return box;
    }
    static Box CommandBox(const CommandRef& r, float h)
    {
        return IndicesBox(r, r.cmd->firstIndex, r.cmd->indexCount, h);
    }

    // Where a command drawn in place of another may change pixels: its quads that differ when only those
    // do, else both whole.
    static void AddChanged(const CommandRef& was, const CommandRef& now, size_t at, float h,
                           std::vector<Box>& out)
    {
        if (!SameHeader(was, now))
        {
            out.push_back(CommandBox(was, h).At(at));
            out.push_back(CommandBox(now, h).At(at));
            return;
        }
        const uint32_t count = now.cmd->indexCount;
        for (uint32_t g = 0; g < count; g += kGroup)
        {
            const uint32_t n = std::min(kGroup, count - g);
            if (SameGroup(*was.list, was.cmd->firstIndex + g, *now.list, now.cmd->firstIndex + g, n))
                continue;
            out.push_back(IndicesBox(was, was.cmd->firstIndex + g, n, h).At(at));
            out.push_back(IndicesBox(now, now.cmd->firstIndex + g, n, h).At(at));
        }
    }

    // Matches the commands of two frames in order; a pixel that no unmatched or changed command covers is
    // covered by the same commands in the same order in both, so it keeps its value. `base`: where `now`
    // starts in the frame.
    static void AddDifferences(const std::vector<CommandRef>& was, const std::vector<CommandRef>& now,
                               size_t base, float h, std::vector<Box>& out)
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
                        out.push_back(CommandBox(now[j], h).At(base + j));
                    resynced = true;
                }
                else if (i + k < was.size() && SameCommand(was[i + k], now[j]))
                {
                    for (; k > 0; --k)
                        out.push_back(CommandBox(was[i++], h).At(base + j));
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
            out.push_back(CommandBox(was[i], h).At(base + j));
        for (; j < now.size(); ++j)
            out.push_back(CommandBox(now[j], h).At(base + j));
    }

    // Merges rectangles that cost little more drawn as one, then the cheapest pairs until few are left.
    static void Merge(std::vector<Box>& boxes, long windowArea)
    {
        const long slack = std::min(kMergeSlack, windowArea / 64);
        const auto extra = [](const Box& a, const Box& b)
        { return a.Union(b).Area() - a.Area() - b.Area() + a.Intersect(b).Area(); };
        for (bool merged = true; merged;)
        {
            merged = false;
            for (size_t a = 0; a < boxes.size() && !merged; ++a)
                for (size_t b = a + 1; b < boxes.size() && !merged; ++b)
                    if (extra(boxes[a], boxes[b]) <= slack)
                    {
                        boxes[a] = boxes[a].Union(boxes[b]);
                        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                        merged = true;
                    }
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

    // The places of the window where the completed frame differs from the presented one; false when the
    // frame is better drawn whole.
    bool Damage(Vector2Int output, std::vector<Box>& out) const
    {
        const float h = static_cast<float>(output.y);
        const Box window{0, 0, output.x, output.y};
        std::vector<Box> boxes;
        std::vector<CommandRef> was, now;
        if (presented.size() == completed.size())
        {
            size_t base = 0;
            for (size_t l = 0; l < completed.size(); base += completed[l].commands().size(), ++l)
            {
                if (presentedVersions[l] == completedVersions[l] && SameList(presented[l], completed[l]))
                    continue;
                was.clear();
                now.clear();
                Flatten(presented[l], was, &presentedVersions[l]);
                Flatten(completed[l], now, &completedVersions[l]);
                AddDifferences(was, now, base, h, boxes);
            }
        }
        else
        {
            for (size_t l = 0; l < presented.size(); ++l)
                Flatten(presented[l], was, &presentedVersions[l]);
            for (size_t l = 0; l < completed.size(); ++l)
                Flatten(completed[l], now, &completedVersions[l]);
            AddDifferences(was, now, 0, h, boxes);
        }
        out.clear();
        for (const Box& b : boxes)
            if (const Box in = b.Intersect(window); !in.Empty()) out.push_back(in);
        Merge(out, window.Area());
        long area = 0;
        for (const Box& b : out)
            area += b.Area();
        return static_cast<double>(area) <= kWholeFrameShare * static_cast<double>(window.Area());
    }

    void Prune()
    {
        for (auto it = textures.begin(); it != textures.end();)
        {
            if (!TextureStore::Has(it->first))
            {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            }
            else
                ++it;
        }
    }
    void PrunePrescaled()
    {
        seen = std::move(seenNext);
        seenNext.clear();
        DropKept([&](int lastUsed, TextureId id, uint32_t version)
                 { return lastUsed + kPrescaledFrames < presentedCount || version != VersionOf(id); });
        // The read-back buffer of a large texture goes with it.
        if (pixels.capacity() > 256u * 1024u) pixels = {};
    }

    void Clear(const Color& c)
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(renderer);
        // Untextured geometry blends with the draw blend mode: put it back for the frame's quads.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // SDL_RenderClear ignores the clip; a rectangle of the window is cleared by filling it.
    void ClearBox(const Color& c, const Box& box)
    {
        const SDL_Rect r = box.Sdl();
        SDL_RenderSetClipRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    bool Geometry(SDL_Texture* tex, const int* indices, int count)
    {
        return count <= 0 || SDL_RenderGeometry(renderer, tex, scratchRef().data(),
                                                static_cast<int>(scratchRef().size()), indices, count) == 0;
    }

    // `tex`'s `source` scaled to width x height, as SDL's filtered stretch makes it before blending.
    // The bounds of the current target's pixels that are not fully transparent.
    Box VisibleBox(int width, int height)
    {
        pixels.resize(static_cast<size_t>(width) * height);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
            return {0, 0, width, height};
        Box box{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<size_t>(y) * width + x] >> 24)
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                           std::max(box.y1, y + 1)};
        return box.Empty() ? Box{} : box;
    }

    // Null when `needed` is false and the stretch was not drawn last frame: the caller draws it directly.
    const Prescaled* PrescaledFor(TextureId id, SDL_Texture* tex, const SDL_Rect& source, int width,
                                  int height, bool needed)
    {
        const uint32_t version = textures[id].version;
        const auto same = [&](const Prescaled& p)
        {
            return p.id == id && p.version == version && p.width == width && p.height == height &&
                   SDL_RectEquals(&p.source, &source);
        };
        for (Prescaled& p : prescaled)
            if (same(p))
            {
                p.lastUsed = presentedCount;
                return &p;
            }
        if (!needed && std::find_if(seen.begin(), seen.end(), same) == seen.end())
        {
            seenNext.push_back({id, version, source, width, height});
            return nullptr;
        }
        if (!MakeRoom(static_cast<long>(width) * height) && !needed) return nullptr;
        SDL_Texture* made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!made) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        bool ok = SDL_SetRenderTarget(renderer, made) == 0;
        if (ok)
        {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            ok = SDL_RenderCopy(renderer, tex, &source, nullptr) == 0;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            const Box visible = ok ? VisibleBox(width, height) : Box{};
            SDL_SetRenderTarget(renderer, previous);
            if (ok)
            {
                SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
                prescaled.push_back({id, version, source, width, height, made, presentedCount, visible});
                keptPixels += static_cast<long>(width) * height;
                return &prescaled.back();
            }
        }
        SDL_DestroyTexture(made);
        return nullptr;
    }

    // Blends the visible rows of a kept strip of a vertical gradient, copied 1:1 side by side over
    // `placed` where `cut` meets it.
    bool CopyAcross(const Prescaled& kept, const SDL_Rect& placed, const SDL_Color& tint, const Box& cut)
    {
        if (kept.visible.Empty()) return true;
        const Box area = cut.Intersect({placed.x, placed.y, placed.x + placed.w, placed.y + placed.h});
        if (area.Empty()) return true;
        const SDL_Rect c = area.Sdl();
        SDL_RenderSetClipRect(renderer, &c);
        SDL_SetTextureColorMod(kept.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(kept.texture, tint.a);
        const int rows = kept.visible.y1 - kept.visible.y0;
        const SDL_Rect from{0, kept.visible.y0, kept.width, rows};
        for (int x = area.x0; x < area.x1; x += kept.width)
        {
            const SDL_Rect to{x, placed.y + kept.visible.y0, kept.width, rows};
            if (SDL_RenderCopy(renderer, kept.texture, &from, &to) != 0) return false;
        }
        return true;
    }

    // Blends the visible part of a kept texture 1:1 at `at` (window pixels), under `cut`.
    bool CopyKept(SDL_Texture* kept, const Box& visible, int x, int y, const SDL_Color& tint, const Box& cut)
    {
        if (visible.Empty()) return true;
        const SDL_Rect c = cut.Sdl();
        SDL_RenderSetClipRect(renderer, &c);
        SDL_SetTextureColorMod(kept, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(kept, tint.a);
        const SDL_Rect from = visible.Sdl();
        const SDL_Rect to{x + visible.x0, y + visible.y0, from.w, from.h};
        return SDL_RenderCopy(renderer, kept, &from, &to) == 0;
    }

    // A quad the rasteriser samples, drawn untinted at its fraction of a pixel into a texture of its size,
    // then blended from there; false when it cannot be drawn.
    bool DrawSampled(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, int b,
                     const SDL_Rect* clip, const Box& cut)
    {
        const SDL_Vertex* q = &scratchRef()[static_cast<size_t>(b)];
        const float x0 = q[1].position.x, y0 = q[1].position.y, x1 = q[3].position.x, y1 = q[3].position.y;
        const Box at{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                     static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
        if (!cut.Meets(at)) return true;
        const bool inClip =
            !clip || (x0 >= clip->x && y0 >= clip->y && x1 <= clip->x + clip->w && y1 <= clip->y + clip->h);
        if (x0 < 0 || y0 < 0 || !inClip || at.Empty())
        {
            const int tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            return Geometry(tex, tri, 6);
        }
        Sampled key{cmd.texture,
                    textures[cmd.texture].version,
                    {x0 - at.x0, y0 - at.y0, x1 - at.x0, y1 - at.y0},
                    {q[1].tex_coord.x, q[1].tex_coord.y, q[3].tex_coord.x, q[3].tex_coord.y}};
        SDL_Texture* made = nullptr;
        for (Sampled& s : sampled)
            if (s.Same(key))
            {
                s.lastUsed = presentedCount;
                made = s.texture;
                key.visible = s.visible;
            }
        if (!made && !MakeRoom(at.Area()) && cut.Contains(at))
        {
            const int tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            return Geometry(tex, tri, 6);
        }
        if (!made)
        {
            made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     at.x1 - at.x0, at.y1 - at.y0);
            if (!made) return false;
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            if (SDL_SetRenderTarget(renderer, made) != 0)
            {
                SDL_DestroyTexture(made);
                return false;
            }
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_Vertex local[4];
            for (int k = 0; k < 4; ++k)
            {
                local[k] = q[k];
                local[k].position.x -= static_cast<float>(at.x0);
                local[k].position.y -= static_cast<float>(at.y0);
                local[k].color = {255, 255, 255, 255};
            }
            const int tri[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            const bool ok = SDL_RenderGeometry(renderer, tex, local, 4, tri, 6) == 0;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            key.visible = ok ? VisibleBox(at.x1 - at.x0, at.y1 - at.y0) : Box{};
            SDL_SetRenderTarget(renderer, previous);
            if (!ok)
            {
                SDL_DestroyTexture(made);
                return false;
            }
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            key.texture = made;
            key.lastUsed = presentedCount;
            sampled.push_back(key);
            keptPixels += at.Area();
        }
        return CopyKept(made, key.visible, at.x0, at.y0, q[1].color, cut);
    }

    // The software rasteriser samples triangles at the nearest texel, which leaves scaled sprites jagged.
    // Axis-aligned quads of one tint go through its filtered stretch instead; the rest stay triangles, in
    // order. `clip` is the command's own clip, which decides the path; `cut`, when only part of the window
    // is drawn, the clip in force.
    bool DrawFiltered(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, const int* indices,
                      const SDL_Rect* clip, const Box* cut)
    {
        const auto& v = list.vertices();
        const auto& t = textures[cmd.texture];
        const uint32_t end = cmd.firstIndex + cmd.indexCount;
        uint32_t pending = cmd.firstIndex; // start of triangles not yet drawn
        for (uint32_t i = cmd.firstIndex; i + 6 <= end; i += 6)
        {
            const int* q = indices + i;
            const int b = q[0];
            if (q[1] != b + 1 || q[2] != b + 2 || q[3] != b || q[4] != b + 2 || q[5] != b + 3) continue;
            const Vertex& bl = v[b];
            const Vertex& tl = v[b + 1];
            const Vertex& tr = v[b + 2];
            const Vertex& br = v[b + 3];
            if (bl.position.x != tl.position.x || tr.position.x != br.position.x ||
                bl.position.y != br.position.y || tl.position.y != tr.position.y ||
                tr.position.x <= bl.position.x || tl.position.y <= bl.position.y)
                continue;
            if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) continue;
            if (tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y)
                continue;
            if (tr.uv.x <= tl.uv.x || bl.uv.y <= tl.uv.y)
            {
                // Sampled as triangles (one texel row or column stretched): drawn once, untinted, then
                // blended from there. SDL blends an opaque tint its own way: those stay triangles.
                if (!cut || scratchRef()[static_cast<size_t>(b)].color.a == 255) continue;
                if (!Geometry(tex, indices + pending, static_cast<int>(i - pending))) return false;
                pending = i + 6;
                if (!DrawSampled(list, cmd, tex, b, clip, *cut)) return false;
                continue;
            }
            const SDL_FRect src{tl.uv.x * t.width, tl.uv.y * t.height, (tr.uv.x - tl.uv.x) * t.width,
                                (bl.uv.y - tl.uv.y) * t.height};
            const SDL_Rect srcInt{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                                  std::max(1, static_cast<int>(std::lround(src.w))),
                                  std::max(1, static_cast<int>(std::lround(src.h)))};
            const SDL_Vertex& sTl = scratchRef()[static_cast<size_t>(b) + 1];
            const SDL_FRect dst{sTl.position.x, sTl.position.y, tr.position.x - tl.position.x,
                                tl.position.y - bl.position.y};
            // A stretched copy cut by the clip re-derives its source in whole texels (and loses tiny
            // sources): only quads of a real size that the clip leaves whole take this path.
            if (src.w < 2 || src.h < 2) continue;
            if (clip && (dst.x < clip->x || dst.y < clip->y || dst.x + dst.w > clip->x + clip->w ||
                         dst.y + dst.h > clip->y + clip->h))
                continue;
            if (!Geometry(tex, indices + pending, static_cast<int>(i - pending))) return false;
            pending = i + 6;
            // Where SDL puts the copy: its corner and size truncated to whole pixels.
            const SDL_Rect placed{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                  static_cast<int>(dst.h)};
            const Box placedBox{placed.x, placed.y, placed.x + placed.w, placed.y + placed.h};
            if (cut && !cut->Meets(placedBox)) continue;
            // A stretch drawn again each frame (a pulsing glow) is kept scaled too, leaving only the blend.
            if (cut && (placed.w != srcInt.w || placed.h != srcInt.h))
            {
                const bool needed = !cut->Contains(placedBox);
                // A vertical gradient's columns are alike: a narrow strip of it is kept, copied side by side.
                const bool narrow = t.columnsAlike && placed.w > kStripWidth;
                if (const Prescaled* kept = PrescaledFor(cmd.texture, tex, srcInt,
                                                         narrow ? kStripWidth : placed.w, placed.h, needed))
                {
                    if (!(narrow
                              ? CopyAcross(*kept, placed, sTl.color, *cut)
                              : CopyKept(kept->texture, kept->visible, placed.x, placed.y, sTl.color, *cut)))
                        return false;
                    continue;
                }
                if (needed) return false;
            }
            SDL_SetTextureColorMod(tex, sTl.color.r, sTl.color.g, sTl.color.b);
            SDL_SetTextureAlphaMod(tex, sTl.color.a);
            const bool ok = SDL_RenderCopyF(renderer, tex, &srcInt, &dst) == 0;
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            if (!ok) return false;
        }
        return Geometry(tex, indices + pending, static_cast<int>(end - pending));
    }

    // Draws one list (its commands from `from` up to `to`) onto the current target, whose height is
    // `outputHeight` pixels; with `area`, only the commands that meet it, clipped to it.
    void Draw(const DrawList& list, int outputHeight, const Box* area = nullptr, size_t from = 0,
              size_t to = SIZE_MAX)
    {
        const auto& verts = list.vertices();
        if (verts.empty()) return;
        const float h = static_cast<float>(outputHeight);
        ListCache* cached = CacheOf(list, outputHeight);
        if (cached)
        {
            if (!cached->vertices) Convert(list, h, cached->converted);
            cached->vertices = true;
            scratchOf = &cached->converted;
        }
        else
        {
            Convert(list, h, other);
            scratchOf = &other;
        }
        const std::vector<Box>* boxes = area ? BoxesOf(list, outputHeight) : nullptr;
        // uint32_t and int may alias; the draw list only holds indices below the vertex count.
        const int* indices = reinterpret_cast<const int*>(list.indices().data());
        bool clipOn = false;
        SDL_Rect clipRect{};
        const auto& commands = list.commands();
        for (size_t c = from; c < commands.size() && c < to; ++c)
        {
            const DrawCommand& cmd = commands[c];
            if (cmd.indexCount == 0) continue;
            Box cut{};
            if (area)
            {
                cut = *area;
                if (!(boxes ? (*boxes)[c] : CommandBox({&list, &cmd, 0}, h)).Meets(cut)) continue;
            }
            if (cmd.clipped)
            {
                const Box box = ClipBox(cmd.clip, h);
                if (box.Empty()) continue;
                clipRect = box.Sdl();
                if (area) cut = cut.Intersect(box);
                if (cut.Empty() && area) continue;
            }
            if (area || cmd.clipped)
            {
                const SDL_Rect r = area ? cut.Sdl() : clipRect;
                SDL_RenderSetClipRect(renderer, &r);
                clipOn = true;
            }
            else if (clipOn)
            {
                SDL_RenderSetClipRect(renderer, nullptr);
                clipOn = false;
            }
            SDL_Texture* tex = TextureFor(cmd.texture);
            const bool ok = tex && softwareSampling
                                ? DrawFiltered(list, cmd, tex, indices, cmd.clipped ? &clipRect : nullptr,
                                               area ? &cut : nullptr)
                                : Geometry(tex, indices + cmd.firstIndex, static_cast<int>(cmd.indexCount));
            if (!ok)
            {
                Log::Error(std::string("Draw failed: ") + SDL_GetError());
                break;
            }
        }
        if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
    }
};

// Draws the completed frame's commands from `from` up to `to` (counted over all its lists) in `area`.
void SdlRenderer::Impl::DrawArea(const Box& area, size_t from, size_t to, int outputHeight)
{
    size_t base = 0;
    for (const DrawList& list : completed)
    {
        const size_t n = list.commands().size();
        if (base + n > from && base < to)
            Draw(list, outputHeight, &area, from > base ? from - base : 0, to - base);
        base += n;
        if (base >= to) break;
    }
}

uint64_t SdlRenderer::Impl::UnderHash(const Box& area, size_t first, int outputHeight)
{
    // A multiply-rotate hash, 64 bits at a time, over what each command meeting the area below `first` draws.
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            hash = std::rotl((hash ^ word) * 0x9E3779B97F4A7C15ull, 31);
        }
        for (; i < size; ++i)
            hash = std::rotl((hash ^ bytes[i]) * 0x9E3779B97F4A7C15ull, 31);
    };
    size_t at = 0;
    for (size_t l = 0; l < completed.size() && at < first; ++l)
    {
        const DrawList& list = completed[l];
        const auto& commands = list.commands();
        const std::vector<Box>& boxes = *BoxesOf(list, outputHeight);
        for (size_t c = 0; c < commands.size() && at < first; ++c, ++at)
        {
            const DrawCommand& cmd = commands[c];
            const CommandRef ref{&list, &cmd, completedVersions[l][c]};
            if (cmd.indexCount == 0 || !boxes[c].Meets(area)) continue;
            mix(&at, sizeof at);
            mix(&cmd.texture, sizeof cmd.texture);
            mix(&ref.version, sizeof ref.version);
            mix(&cmd.indexCount, sizeof cmd.indexCount);
            const int clipped = cmd.clipped ? 1 : 0;
            mix(&clipped, sizeof clipped);
            if (cmd.clipped) mix(&cmd.clip, sizeof cmd.clip);
            // The indices as they are and the vertices they span: the same list drawn again hashes the same.
            const uint32_t* idx = list.indices().data() + cmd.firstIndex;
            const auto [lo, hi] = std::minmax_element(idx, idx + cmd.indexCount);
            mix(&*lo, sizeof(uint32_t));
            mix(idx, cmd.indexCount * sizeof(uint32_t));
            mix(list.vertices().data() + *lo, (*hi - *lo + 1) * sizeof(Vertex));
        }
    }
    return hash;
}

// Draws one rectangle of a frame that changed there. A rectangle changed in the same place as last frame
// (a pulsing highlight) keeps the picture of the still commands under its first change, and later frames
// start from a copy of it.
void SdlRenderer::Impl::DrawDamage(const Box& box, int outputHeight)
{
    for (Underlay& u : underlays)
        if (u.rect == box && u.first == box.first && u.hash == UnderHash(box, u.first, outputHeight))
        {
            const SDL_Rect r = box.Sdl();
            SDL_RenderSetClipRect(renderer, &r);
            SDL_RenderCopy(renderer, u.texture, nullptr, &r);
            SDL_RenderSetClipRect(renderer, nullptr);
            DrawArea(box, box.first, SIZE_MAX, outputHeight);
            u.lastUsed = presentedCount;
            return;
        }
    ClearBox(completedClear, box);
    const bool again = box.first > 0 && box.first != SIZE_MAX &&
                       std::find(lastDamage.begin(), lastDamage.end(), box) != lastDamage.end();
    if (!again)
    {
        DrawArea(box, 0, SIZE_MAX, outputHeight);
        return;
    }
    DrawArea(box, 0, box.first, outputHeight);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    auto it =
        std::find_if(underlays.begin(), underlays.end(), [&](const Underlay& u) { return u.rect == box; });
    if (it == underlays.end())
    {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (t)
        {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            underlays.push_back({box, 0, 0, t, 0});
            it = underlays.end() - 1;
        }
    }
    if (it != underlays.end())
    {
        pixels.resize(static_cast<size_t>(w) * h);
        const SDL_Rect r = box.Sdl();
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0 &&
            SDL_UpdateTexture(it->texture, nullptr, pixels.data(), w * 4) == 0)
        {
            it->first = box.first;
            it->hash = UnderHash(box, box.first, outputHeight);
            it->lastUsed = presentedCount;
        }
        else
            it->first = SIZE_MAX;
    }
    DrawArea(box, box.first, SIZE_MAX, outputHeight);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>())
{
    _impl->renderer = renderer;
    if (!renderer)
    {
        Log::Error("SdlRenderer created without an SDL renderer: nothing will be drawn");
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        _impl->softwareSampling = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

SDL_Renderer* SdlRenderer::sdlRenderer() const
{
    return _impl->renderer;
}

int SdlRenderer::uploadedTextureCount() const
{
    return static_cast<int>(_impl->textures.size());
}

Vector2Int SdlRenderer::OutputSize() const
{
    int w = 0, h = 0;
    if (_impl->renderer && SDL_GetRendererOutputSize(_impl->renderer, &w, &h) != 0) w = h = 0;
    return {w, h};
}

void SdlRenderer::BeginFrame(const Color& clear)
{
    CountBegin();
    _impl->buildingCount = 0;
    _impl->buildingClear = clear;
    _impl->inFrame = true;
}

void SdlRenderer::Submit(const DrawList& list)
{
    CountSubmit(list);
    // Copied into a list kept from an earlier frame, whose buffers are already large enough.
    if (_impl->buildingCount < _impl->building.size())
        _impl->building[_impl->buildingCount] = list;
    else
        _impl->building.push_back(list);
    ++_impl->buildingCount;
}

void SdlRenderer::EndFrame()
{
    CountEnd();
    Impl& d = *_impl;
    d.building.resize(d.buildingCount);
    std::swap(d.building, d.completed);
    d.buildingCount = 0;
    d.completedClear = d.buildingClear;
    d.completedVersions = Impl::VersionsOf(d.completed);
    d.ResetCache(-1);
    d.inFrame = false;
    if (!d.renderer || !d.drawEachFrame) return;
    if (frameCount() % kPruneEveryFrames == 0) d.Prune();
    // An unchanged screen is neither drawn nor presented: the window keeps showing it.
    if (d.ShowsCompleted()) return;
    const Vector2Int output = OutputSize();
    // The accelerated renderer's back buffer is undefined after a present: it draws every frame whole.
    std::vector<Box> damage;
    const bool partial = d.softwareSampling && !d.mustRedraw && d.presentedClear == d.completedClear &&
                         output == d.presentedSize && SDL_GetRenderTarget(d.renderer) == nullptr &&
                         d.Damage(output, damage);
    if (partial)
    {
        d.drawnPixels = 0;
        std::vector<SDL_Rect> rects;
        for (const Box& box : damage)
        {
            d.DrawDamage(box, output.y);
            d.drawnPixels += box.Area();
            rects.push_back(box.Sdl());
        }
        SDL_RenderSetClipRect(d.renderer, nullptr);
        SDL_RenderFlush(d.renderer);
        if (SDL_Window* window = SDL_RenderGetWindow(d.renderer); window && !rects.empty())
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
    else
    {
        d.Clear(d.completedClear);
        for (const DrawList& list : d.completed)
            d.Draw(list, output.y);
        SDL_RenderPresent(d.renderer);
        d.drawnPixels = static_cast<long>(output.x) * output.y;
        damage.clear();
    }
    d.lastDamage = std::move(damage);
    d.presented = d.completed;
    d.presentedVersions = d.completedVersions;
    d.presentedClear = d.completedClear;
    d.presentedSize = output;
    d.mustRedraw = false;
    // Kept pictures of places that stopped changing, and scaled copies no longer drawn, go.
    d.DropUnderlays(!partial);
    d.PrunePrescaled();
    ++d.presentedCount;
}

void SdlRenderer::Invalidate()
{
    _impl->mustRedraw = true;
}

int SdlRenderer::presentedFrameCount() const
{
    return _impl->presentedCount;
}

long SdlRenderer::drawnPixelCount() const
{
    return _impl->drawnPixels;
}

void SdlRenderer::SetDrawEachFrame(bool draw)
{
    _impl->drawEachFrame = draw;
}
bool SdlRenderer::drawEachFrame() const
{
    return _impl->drawEachFrame;
}

bool SdlRenderer::Screenshot(const std::string& pngPath)
{
    SDL_Renderer* r = _impl->renderer;
    if (!r)
    {
        Log::Error("Screenshot \"" + pngPath + "\" failed: no renderer");
        return false;
    }
    const Vector2Int size = OutputSize();
    if (size.x <= 0 || size.y <= 0)
    {
        Log::Error("Screenshot \"" + pngPath + "\" failed: empty output");
        return false;
    }
    // The back buffer is undefined after present, so the completed frame is drawn again offscreen.
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!target)
    {
        Log::Error("Screenshot \"" + pngPath + "\" failed: " + SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    _impl->Clear(_impl->completedClear);
    for (const DrawList& list : _impl->completed)
        _impl->Draw(list, size.y);
    TextureData image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<size_t>(size.x) * size.y);
    const bool read =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.x * 4) == 0;
    const std::string readError = read ? std::string() : SDL_GetError();
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    // Some drivers lose the window's back buffer when the target changes.
    _impl->mustRedraw = true;
    if (!read)
    {
        Log::Error("Screenshot \"" + pngPath + "\" failed: " + readError);
        return false;
    }
    // Blending leaves the alpha channel as it likes; a screenshot is opaque.
    for (uint32_t& p : image.pixels)
        p |= 0xFF000000u;
    std::string error;
    if (!SdlImageIO::SavePng(image, pngPath, error))
    {
        Log::Error("Screenshot \"" + pngPath + "\" failed: " + error);
        return false;
    }
    Log::Info("Screenshot written to \"" + pngPath + "\"");
    return true;
}
} // namespace engine
