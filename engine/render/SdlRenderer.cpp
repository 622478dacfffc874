#include "engine/render/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/CommandSpans.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PixelBox.h"
#include "engine/render/SdlImageIO.h"
#include "engine/render/SdlKeptTextures.h"
#include "engine/render/SdlUnderlays.h"
#include "engine/render/TextureStore.h"
#include <SDL.h>
#include <algorithm>
#include <bit>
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
// A vertical gradient is kept as a strip this wide, copied side by side.
constexpr int kStripWidth = 32;
} // namespace

struct SdlRenderer::Impl
{
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<TextureId, UploadedTexture> textures;
    // The completed frame's vertices as SDL takes them and its commands' bounds, made when first drawn for
    // the lists that are drawn: a frame drawn in several rectangles walks them once each. They carry over to
    // the next frame for a list only overwritten since, made again where the overwritten vertices reach.
    struct ListCache
    {
        bool vertices = false, boxes = false;
        std::vector<SDL_Vertex> converted;
        std::vector<PixelBox> commandBoxes;
        std::vector<uint64_t> digests; // per command, what it draws, hashed; 0 until asked for
        std::vector<char> ready;       // per command, whether its vertices are converted
        bool held = false;             // holds for the list at `version`, first command `base` of the frame
        uint64_t version = 0;
        size_t base = 0;
        CommandSpans spans;
    };
    std::vector<ListCache> cache;
    int cacheHeight = -1;
    std::vector<SDL_Vertex> other; // a list that is not the completed frame's
    const std::vector<SDL_Vertex>* scratchOf = &other;
    const std::vector<SDL_Vertex>& scratchRef() const { return *scratchOf; }
    std::vector<std::pair<uint32_t, uint32_t>> runs;

    static void Stale(ListCache& c)
    {
        c.vertices = c.boxes = false;
        c.digests.clear();
    }
    void ResetCache(int outputHeight)
    {
        // The buffers stay for the next frame: only what they hold is marked stale.
        cache.resize(completed.size());
        for (ListCache& c : cache)
            Stale(c);
        cacheHeight = outputHeight;
    }
    // A new frame is completed: what each list's cache holds is brought up to it where the list was only
    // overwritten, else marked stale. `before`: the versions of the textures in the frame before.
    void CarryCache(const std::vector<std::vector<uint32_t>>& before)
    {
        cache.resize(completed.size());
        const float h = static_cast<float>(cacheHeight);
        size_t base = 0;
        for (size_t l = 0; l < completed.size(); ++l)
        {
            const DrawList& list = completed[l];
            ListCache& c = cache[l];
            runs.clear();
            const bool carried = c.held && l < before.size() &&
                                 list.EditsSince(c.version, [&](uint32_t first, uint32_t count)
                                                 { runs.emplace_back(first, count); });
            if (!carried)
                Stale(c);
            else
            {
                if (c.base != base) c.digests.clear(); // a digest counts the command's place in the frame
                const auto& verts = list.vertices();
                if (!runs.empty()) c.spans.Fit(list);
                for (const auto& [first, count] : runs)
                {
                    if (c.vertices)
                        for (uint32_t i = first; i < first + count; ++i)
                            ConvertVertex(verts[i], h, c.converted[i]);
                    c.spans.Commands(first, count,
                                     [&](size_t cmd)
                                     {
                                         if (c.boxes)
                                             c.commandBoxes[cmd] =
                                                 FrameDamage::CommandBox(list, list.commands()[cmd], h);
                                         if (!c.digests.empty()) c.digests[cmd] = 0;
                                     });
                }
                if (!c.digests.empty())
                    for (size_t cmd = 0; cmd < c.digests.size(); ++cmd)
                        if (before[l][cmd] != completedVersions[l][cmd]) c.digests[cmd] = 0;
            }
            c.held = true;
            c.version = list.version();
            c.base = base;
            base += list.commands().size();
        }
    }
    ListCache* CacheOf(const DrawList& list, int outputHeight)
    {
        if (outputHeight != cacheHeight || cache.size() != completed.size()) ResetCache(outputHeight);
        if (completed.empty() || &list < completed.data() || &list >= completed.data() + completed.size())
            return nullptr;
        return &cache[static_cast<size_t>(&list - completed.data())];
    }
    static void ConvertVertex(const Vertex& v, float h, SDL_Vertex& out)
    {
        out.position = {v.position.x, h - v.position.y};
        out.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    static void Convert(const DrawList& list, float h, std::vector<SDL_Vertex>& out)
    {
        const auto& verts = list.vertices();
        out.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i)
            ConvertVertex(verts[i], h, out[i]);
    }
    // Only the vertices a command uses: a frame drawn where it changed reaches few of them.
    static void ConvertCommand(const DrawList& list, const DrawCommand& cmd, float h,
                               std::vector<SDL_Vertex>& out)
    {
        const uint32_t* idx = list.indices().data() + cmd.firstIndex;
        const auto [lo, hi] = std::minmax_element(idx, idx + cmd.indexCount);
        const auto& verts = list.vertices();
        for (uint32_t i = *lo; i <= *hi; ++i)
            ConvertVertex(verts[i], h, out[i]);
    }
    const std::vector<PixelBox>* BoxesOf(const DrawList& list, int outputHeight)
    {
        ListCache* c = CacheOf(list, outputHeight);
        if (!c) return nullptr;
        if (!c->boxes)
        {
            const float h = static_cast<float>(outputHeight);
            c->commandBoxes.clear();
            for (const DrawCommand& cmd : list.commands())
                c->commandBoxes.push_back(FrameDamage::CommandBox(list, cmd, h));
            c->boxes = true;
        }
        return &c->commandBoxes;
    }
    // The frame being built and the last completed one, kept so a screenshot can draw it again.
    std::vector<DrawList> building;
    size_t buildingCount = 0; // lists of `building` in use: the rest keep their memory for the next frames
    std::vector<DrawList> completed;
    std::vector<std::vector<uint32_t>> completedVersions; // per list, per command: its texture's version
    std::vector<std::vector<uint32_t>> previousVersions;  // the same of the frame before
    // A frame's changed rectangles and what it puts on screen, kept for their memory.
    std::vector<PixelBox> damage;
    std::vector<SDL_Rect> rects;
    Color buildingClear = Color::Black();
    Color completedClear = Color::Black();
    bool inFrame = false;
    bool drawEachFrame = true;
    // What the window shows, and where a new frame differs from it.
    FrameDamage shown;
    int presentedCount = 0;
    long drawnPixels = 0;
    long restoredPixels = 0;
    // The software renderer draws into the window's own surface, which keeps the picture between frames: a
    // frame then draws only the places that changed.
    bool softwareSampling = false;

    SdlKeptTextures kept{nullptr};
    SdlUnderlays underlays{nullptr};

    void DrawArea(const PixelBox& area, size_t from, size_t to, int outputHeight);
    uint64_t UnderHash(const PixelBox& area, size_t first, int outputHeight);
    static uint64_t Digest(ListCache& cached, const DrawList& list, size_t c, uint32_t version, size_t at);
    PixelBox DrawDamage(const PixelBox& box, Vector2Int output);

    explicit Impl(SDL_Renderer* r) : renderer(r), kept(r), underlays(r) {}
    ~Impl()
    {
        for (auto& [id, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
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

    void Clear(const Color& c)
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(renderer);
        // Untextured geometry blends with the draw blend mode: put it back for the frame's quads.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // SDL_RenderClear ignores the clip; a rectangle of the window is cleared by filling it.
    void ClearBox(const Color& c, const PixelBox& box)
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

    // The pixels of the window's surface when the renderer draws straight into it, as the software renderer
    // does with no texture target and no scaling: kept copies are blended there by the engine's own loop.
    struct Pixels
    {
        uint32_t* pixels = nullptr;
        size_t stride = 0;
        PixelBox bounds;
        bool alpha = false;
    };
    bool WindowPixels(Pixels& out) const
    {
        // The kept pixels are RGBA bytes, ABGR8888 words only on a little-endian machine.
        if (SDL_PIXELFORMAT_RGBA32 != SDL_PIXELFORMAT_ABGR8888) return false;
        if (!softwareSampling || SDL_GetRenderTarget(renderer)) return false;
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || surface->pitch % 4 != 0) return false;
        const Uint32 format = surface->format->format;
        if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer, &viewport);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer, &sx, &sy);
        if (viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w || viewport.h != surface->h ||
            sx != 1.0f || sy != 1.0f)
            return false;
        out = {static_cast<uint32_t*>(surface->pixels),
               static_cast<size_t>(surface->pitch / 4),
               {0, 0, surface->w, surface->h},
               format == SDL_PIXELFORMAT_ARGB8888};
        return true;
    }

    // Blends `from` (a part of a kept picture) 1:1 with its top-left at window pixel (x, y), under `cut`,
    // exactly as SDL's copy of it would. Into a texture target (a screenshot) SDL copies it from a texture
    // made for the purpose; the clip in force is kept.
    bool BlitKept(const SdlKeptTextures::Kept& kept, const SDL_Rect& from, int x, int y,
                  const SDL_Color& tint, const PixelBox& cut, PixelBlend::Mode mode)
    {
        Pixels target;
        if (WindowPixels(target))
        {
            const PixelBox to = cut.Intersect(target.bounds).Intersect({x, y, x + from.w, y + from.h});
            if (to.Empty()) return true;
            // SDL draws what it queued when flushed: what came before this copy must be under it.
            SDL_RenderFlush(renderer);
            const size_t src = static_cast<size_t>(from.y + to.y0 - y) * kept.width + (from.x + to.x0 - x);
            PixelBlend::Run(kept.pixels.data() + src, static_cast<size_t>(kept.width),
                            target.pixels + static_cast<size_t>(to.y0) * target.stride + to.x0, target.stride,
                            to.x1 - to.x0, to.y1 - to.y0, {tint.r, tint.g, tint.b, tint.a}, mode,
                            target.alpha);
            return true;
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STREAMING, kept.width, kept.height);
        if (!texture) return false;
        SDL_UpdateTexture(texture, nullptr, kept.pixels.data(), kept.width * 4);
        SDL_SetTextureBlendMode(texture,
                                mode == PixelBlend::Mode::Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &clip);
        const SDL_Rect c = cut.Sdl();
        SDL_RenderSetClipRect(renderer, &c);
        const SDL_Rect to{x, y, from.w, from.h};
        const bool ok = SDL_RenderCopy(renderer, texture, &from, &to) == 0;
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        // Destroying it draws the queued copy first.
        SDL_DestroyTexture(texture);
        return ok;
    }

    // Blends the visible rows of a kept strip of a vertical gradient, copied 1:1 side by side over
    // `placed` where `cut` meets it.
    bool CopyAcross(const SdlKeptTextures::Kept& kept, const SDL_Rect& placed, const SDL_Color& tint,
                    const PixelBox& cut)
    {
        if (kept.visible.Empty()) return true;
        const PixelBox area = cut.Intersect({placed.x, placed.y, placed.x + placed.w, placed.y + placed.h});
        if (area.Empty()) return true;
        // Blending an opaque pixel gives the pixel itself (tinted), and a copy costs a fraction of a blend.
        const PixelBlend::Mode mode =
            kept.opaque && tint.a == 255 ? PixelBlend::Mode::Copy : PixelBlend::Mode::Blend;
        const int rows = kept.visible.y1 - kept.visible.y0;
        const SDL_Rect from{0, kept.visible.y0, kept.width, rows};
        bool ok = true;
        for (int x = area.x0; x < area.x1 && ok; x += kept.width)
            ok = BlitKept(kept, from, x, placed.y + kept.visible.y0, tint, area, mode);
        return ok;
    }

    // Blends the visible part of a kept picture 1:1 at `at` (window pixels), under `cut`.
    bool CopyKept(const SdlKeptTextures::Kept& kept, int x, int y, const SDL_Color& tint, const PixelBox& cut)
    {
        if (kept.visible.Empty()) return true;
        const SDL_Rect from = kept.visible.Sdl();
        return BlitKept(kept, from, x + kept.visible.x0, y + kept.visible.y0, tint, cut,
                        PixelBlend::Mode::Blend);
    }

    // A quad the rasteriser samples, drawn untinted at its fraction of a pixel into a texture of its size,
    // then blended from there; false when it cannot be drawn.
    bool DrawSampled(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, int b,
                     const SDL_Rect* clip, const PixelBox& cut)
    {
        const SDL_Vertex* q = &scratchRef()[static_cast<size_t>(b)];
        const float x0 = q[1].position.x, y0 = q[1].position.y, x1 = q[3].position.x, y1 = q[3].position.y;
        const PixelBox at{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                          static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
        if (!cut.Meets(at)) return true;
        const bool inClip =
            !clip || (x0 >= clip->x && y0 >= clip->y && x1 <= clip->x + clip->w && y1 <= clip->y + clip->h);
        if (x0 < 0 || y0 < 0 || !inClip || at.Empty())
        {
            const int tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            return Geometry(tex, tri, 6);
        }
        bool failed = false;
        const SdlKeptTextures::Kept* made = kept.Sampled(cmd.texture, textures[cmd.texture].version, tex, q,
                                                         at, !cut.Contains(at), presentedCount, failed);
        if (failed) return false;
        if (!made)
        {
            const int tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            return Geometry(tex, tri, 6);
        }
        return CopyKept(*made, at.x0, at.y0, q[1].color, cut);
    }

    // The software rasteriser samples triangles at the nearest texel, which leaves scaled sprites jagged.
    // Axis-aligned quads of one tint go through its filtered stretch instead; the rest stay triangles, in
    // order. `clip` is the command's own clip, which decides the path; `cut`, when only part of the window
    // is drawn, the clip in force.
    bool DrawFiltered(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, const int* indices,
                      const SDL_Rect* clip, const PixelBox* cut)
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
            const PixelBox placedPixelBox{placed.x, placed.y, placed.x + placed.w, placed.y + placed.h};
            if (cut && !cut->Meets(placedPixelBox)) continue;
            // A stretch drawn again each frame (a pulsing glow) is kept scaled too, leaving only the blend.
            if (cut && (placed.w != srcInt.w || placed.h != srcInt.h))
            {
                const bool needed = !cut->Contains(placedPixelBox);
                // A vertical gradient's columns are alike: a narrow strip of it is kept, copied side by side.
                const bool narrow = t.columnsAlike && placed.w > kStripWidth;
                if (const SdlKeptTextures::Kept* scaled =
                        kept.Scaled(cmd.texture, t.version, tex, {srcInt.x, srcInt.y, srcInt.w, srcInt.h},
                                    narrow ? kStripWidth : placed.w, placed.h, needed, presentedCount))
                {
                    if (!(narrow ? CopyAcross(*scaled, placed, sTl.color, *cut)
                                 : CopyKept(*scaled, placed.x, placed.y, sTl.color, *cut)))
                        return false;
                    continue;
                }
                if (needed) return false;
            }
            // A whole frame copies a wide vertical gradient from its strip as well: stretching it across the
            // window costs several times the strip and its copies (the background, on the first frame).
            if (!cut && t.columnsAlike && placed.w > kStripWidth &&
                (placed.w != srcInt.w || placed.h != srcInt.h))
                if (const SdlKeptTextures::Kept* strip =
                        kept.Scaled(cmd.texture, t.version, tex, {srcInt.x, srcInt.y, srcInt.w, srcInt.h},
                                    kStripWidth, placed.h, true, presentedCount))
                {
                    const bool ok = CopyAcross(*strip, placed, sTl.color, placedPixelBox);
                    SDL_RenderSetClipRect(renderer, clip);
                    if (!ok) return false;
                    continue;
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
    void Draw(const DrawList& list, int outputHeight, const PixelBox* area = nullptr, size_t from = 0,
              size_t to = SIZE_MAX)
    {
        const auto& verts = list.vertices();
        if (verts.empty()) return;
        const float h = static_cast<float>(outputHeight);
        ListCache* cached = CacheOf(list, outputHeight);
        if (cached)
        {
            if (!cached->vertices)
            {
                cached->converted.resize(verts.size());
                cached->ready.assign(list.commands().size(), 0);
                cached->vertices = true;
            }
            scratchOf = &cached->converted;
        }
        else
        {
            Convert(list, h, other);
            scratchOf = &other;
        }
        const std::vector<PixelBox>* boxes = area ? BoxesOf(list, outputHeight) : nullptr;
        // uint32_t and int may alias; the draw list only holds indices below the vertex count.
        const int* indices = reinterpret_cast<const int*>(list.indices().data());
        bool clipOn = false;
        SDL_Rect clipRect{};
        const auto& commands = list.commands();
        for (size_t c = from; c < commands.size() && c < to; ++c)
        {
            const DrawCommand& cmd = commands[c];
            if (cmd.indexCount == 0) continue;
            PixelBox cut{};
            if (area)
            {
                cut = *area;
                if (!(boxes ? (*boxes)[c] : FrameDamage::CommandBox(list, cmd, h)).Meets(cut)) continue;
            }
            if (cmd.clipped)
            {
                const PixelBox box = PixelBox::OfClip(cmd.clip, h);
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
            if (cached && !cached->ready[c])
            {
                ConvertCommand(list, cmd, h, cached->converted);
                cached->ready[c] = 1;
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
void SdlRenderer::Impl::DrawArea(const PixelBox& area, size_t from, size_t to, int outputHeight)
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

namespace
{
// A multiply-rotate hash, 64 bits at a time.
void Mix(uint64_t& hash, const void* data, size_t size)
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
}
} // namespace

uint64_t SdlRenderer::Impl::Digest(ListCache& cached, const DrawList& list, size_t c, uint32_t version,
                                   size_t at)
{
    if (cached.digests.empty()) cached.digests.assign(list.commands().size(), 0);
    uint64_t& digest = cached.digests[c];
    if (digest != 0) return digest;
    const DrawCommand& cmd = list.commands()[c];
    uint64_t hash = 1469598103934665603ull;
    Mix(hash, &at, sizeof at);
    Mix(hash, &cmd.texture, sizeof cmd.texture);
    Mix(hash, &version, sizeof version);
    Mix(hash, &cmd.indexCount, sizeof cmd.indexCount);
    const int clipped = cmd.clipped ? 1 : 0;
    Mix(hash, &clipped, sizeof clipped);
    if (cmd.clipped) Mix(hash, &cmd.clip, sizeof cmd.clip);
    // The indices as they are and the vertices they span: the same list drawn again hashes the same.
    const uint32_t* idx = list.indices().data() + cmd.firstIndex;
    const auto [lo, hi] = std::minmax_element(idx, idx + cmd.indexCount);
    Mix(hash, &*lo, sizeof(uint32_t));
    Mix(hash, idx, cmd.indexCount * sizeof(uint32_t));
    Mix(hash, list.vertices().data() + *lo, (*hi - *lo + 1) * sizeof(Vertex));
    digest = hash | 1; // 0 marks one not made yet
    return digest;
}

uint64_t SdlRenderer::Impl::UnderHash(const PixelBox& area, size_t first, int outputHeight)
{
    // Over what each command meeting the area below `first` draws; each command's part is made once a frame,
    // however many rectangles it meets.
    uint64_t hash = 1469598103934665603ull;
    size_t at = 0;
    for (size_t l = 0; l < completed.size() && at < first; ++l)
    {
        const DrawList& list = completed[l];
        const auto& commands = list.commands();
        const std::vector<PixelBox>& boxes = *BoxesOf(list, outputHeight);
        ListCache& cached = *CacheOf(list, outputHeight);
        for (size_t c = 0; c < commands.size() && at < first; ++c, ++at)
        {
            if (commands[c].indexCount == 0 || !boxes[c].Meets(area)) continue;
            const uint64_t digest = Digest(cached, list, c, completedVersions[l][c], at);
            Mix(hash, &digest, sizeof digest);
        }
    }
    return hash;
}

// Draws one rectangle of a frame that changed there, and gives the rectangle of the window it drew. What lies
// under a place that changes frame after frame is kept as a picture, and later frames start from a copy of
// it: a rectangle changed in the same place as last frame (a pulsing highlight) keeps its own; one that moves
// (a sprite sliding over a still screen) keeps one of a wider rectangle, and draws all of that once.
PixelBox SdlRenderer::Impl::DrawDamage(const PixelBox& box, Vector2Int output)
{
    const int outputHeight = output.y;
    const auto fromPicture = [&]
    {
        underlays.Restore(box, presentedCount);
        restoredPixels += box.Area();
        DrawArea(box, box.first, SIZE_MAX, outputHeight);
        return box;
    };
    if (const auto hash = underlays.HashOf(box); hash && *hash == UnderHash(box, box.first, outputHeight))
        return fromPicture();
    const bool above = box.first > 0 && box.first != SIZE_MAX;
    bool mayKeepAround = above && underlays.MayKeepAround(box.first, presentedCount);
    if (const auto around = above ? underlays.AroundOf(box) : std::nullopt)
    {
        if (around->hash == UnderHash(around->rect, box.first, outputHeight)) return fromPicture();
        mayKeepAround = underlays.Stale(around->rect, presentedCount);
    }
    const bool again = above && shown.DrawnLastFrame(box);
    // Its size again on every side: a sprite moving a few pixels a frame stays inside for many frames.
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const PixelBox rect = PixelBox{box.x0 - w, box.y0 - h, box.x1 + w, box.y1 + h, box.first}.Intersect(
        {0, 0, output.x, output.y});
    if (!again && mayKeepAround && rect.Area() <= SdlUnderlays::kAroundMaxPixels &&
        shown.MovedSinceLastFrame(box))
    {
        ClearBox(completedClear, rect);
        DrawArea(rect, 0, box.first, outputHeight);
        underlays.KeepAround(rect, UnderHash(rect, box.first, outputHeight), presentedCount);
        DrawArea(rect, box.first, SIZE_MAX, outputHeight);
        return rect;
    }
    ClearBox(completedClear, box);
    if (!again)
    {
        DrawArea(box, 0, SIZE_MAX, outputHeight);
        return box;
    }
    DrawArea(box, 0, box.first, outputHeight);
    underlays.Keep(box, UnderHash(box, box.first, outputHeight), presentedCount);
    DrawArea(box, box.first, SIZE_MAX, outputHeight);
    return box;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>(renderer))
{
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
    std::swap(d.previousVersions, d.completedVersions);
    FrameDamage::VersionsOf(d.completed, d.completedVersions);
    d.CarryCache(d.previousVersions);
    d.inFrame = false;
    if (!d.renderer || !d.drawEachFrame) return;
    if (frameCount() % kPruneEveryFrames == 0) d.Prune();
    // An unchanged screen is neither drawn nor presented: the window keeps showing it.
    if (d.shown.Shows(d.completed, d.completedVersions, d.completedClear)) return;
    const Vector2Int output = OutputSize();
    // The accelerated renderer's back buffer is undefined after a present: it draws every frame whole.
    std::vector<PixelBox>& damage = d.damage;
    damage.clear();
    const bool partial = d.softwareSampling && SDL_GetRenderTarget(d.renderer) == nullptr &&
                         d.shown.Find(d.completed, d.completedVersions, d.completedClear, output, damage);
    if (partial)
    {
        d.drawnPixels = 0;
        d.restoredPixels = 0;
        std::vector<SDL_Rect>& rects = d.rects;
        rects.clear();
        for (const PixelBox& box : damage)
        {
            const PixelBox drawn = d.DrawDamage(box, output);
            d.drawnPixels += drawn.Area();
            rects.push_back(drawn.Sdl());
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
        d.restoredPixels = 0;
        damage.clear();
    }
    d.shown.Presented(d.completed, d.completedVersions, d.completedClear, output, damage);
    // Kept pictures of places that stopped changing, and scaled copies no longer drawn, go.
    d.underlays.Drop(!partial, d.presentedCount);
    d.kept.Prune(d.presentedCount);
    ++d.presentedCount;
}

void SdlRenderer::Invalidate()
{
    _impl->shown.Forget();
}

int SdlRenderer::presentedFrameCount() const
{
    return _impl->presentedCount;
}

long SdlRenderer::drawnPixelCount() const
{
    return _impl->drawnPixels;
}

long SdlRenderer::restoredPixelCount() const
{
    return _impl->restoredPixels;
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
    _impl->shown.Forget();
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
