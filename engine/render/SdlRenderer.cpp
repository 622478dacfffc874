#include "engine/render/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlImageIO.h"
#include "engine/render/TextureStore.h"
#include <SDL.h>
#include <algorithm>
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
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct UploadedTexture
{
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
};

constexpr int kPruneEveryFrames = 120;
// Two frames, so an animation low in the picture that changes only every other frame does not make the kept
// part be drawn again each time.
constexpr int kDeeperFramesToGrow = 2;

bool SameCommands(const DrawList& a, const DrawList& b)
{
    const auto& ca = a.commands();
    const auto& cb = b.commands();
    if (ca.size() != cb.size()) return false;
    for (size_t i = 0; i < ca.size(); ++i)
        if (ca[i].texture != cb[i].texture || ca[i].firstIndex != cb[i].firstIndex ||
            ca[i].indexCount != cb[i].indexCount || ca[i].clipped != cb[i].clipped ||
            (ca[i].clipped && !(ca[i].clip == cb[i].clip)))
            return false;
    return true;
}

bool SameList(const DrawList& a, const DrawList& b)
{
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes");
    const auto& va = a.vertices();
    const auto& vb = b.vertices();
    const auto& ia = a.indices();
    const auto& ib = b.indices();
    return va.size() == vb.size() && ia.size() == ib.size() && SameCommands(a, b) &&
           std::memcmp(va.data(), vb.data(), va.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(ia.data(), ib.data(), ia.size() * sizeof(uint32_t)) == 0;
}
} // namespace

struct SdlRenderer::Impl
{
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<TextureId, UploadedTexture> textures;
    std::vector<SDL_Vertex> scratch;
    // The frame being built and the last completed one, kept so a screenshot can draw it again.
    std::vector<DrawList> building;
    std::vector<DrawList> completed;
    Color buildingClear = Color::Black();
    Color completedClear = Color::Black();
    bool inFrame = false;
    bool drawEachFrame = true;
    // What the window shows: the lists and the versions of the textures they drew, as last presented.
    std::vector<DrawList> presented;
    Color presentedClear = Color::Black();
    std::vector<std::pair<TextureId, uint32_t>> presentedTextures;
    bool mustRedraw = true;
    int presentedCount = 0;
    int layeredCount = 0;
    int drawnCommands = 0;
    // The completed frame's commands below the first one that changed, drawn once into a texture: while only
    // the top of the picture moves (a tutorial hand over a still board), a frame is a copy of it and the
    // commands above. The software renderer's drawing costs per pixel, the copy a memcpy.
    SDL_Texture* under = nullptr;
    Vector2Int underSize{0, 0};
    size_t underList = 0, underCommand = 0; // the first command not in it
    bool underValid = false;
    // Frames in a row whose first change lay above the kept part.
    int deeperFrames = 0;
    bool softwareSampling = false;

    ~Impl()
    {
        for (auto& [id, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        if (under) SDL_DestroyTexture(under);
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
        // SDL holds the pixels now (its surface, or the GPU); the store makes them again if asked.
        TextureStore::DropPixels(id);
        return t.texture;
    }

    // Texture id and version of every texture the lists draw, in order.
    static std::vector<std::pair<TextureId, uint32_t>> TexturesOf(const std::vector<DrawList>& lists)
    {
        std::vector<std::pair<TextureId, uint32_t>> out;
        for (const DrawList& list : lists)
            for (const DrawCommand& cmd : list.commands())
                if (cmd.texture != 0)
                {
                    const TextureData* data = TextureStore::Peek(cmd.texture);
                    out.emplace_back(cmd.texture, data ? data->version : 0);
                }
        return out;
    }

    // The frame just completed looks exactly like the one on screen.
    bool ShowsCompleted(const std::vector<std::pair<TextureId, uint32_t>>& textures) const
    {
        if (mustRedraw || !(presentedClear == completedClear) || presented.size() != completed.size() ||
            textures != presentedTextures)
            return false;
        for (size_t i = 0; i < completed.size(); ++i)
            if (!SameList(presented[i], completed[i])) return false;
        return true;
    }

    // The first command (list, command) of the completed frame that may draw differently from the presented
    // one; the list count when none does.
    std::pair<size_t, size_t> FirstChange(const std::vector<std::pair<TextureId, uint32_t>>& textures) const
    {
        size_t tex = 0;
        for (size_t l = 0; l < completed.size(); ++l)
        {
            if (l >= presented.size()) return {l, 0};
            const DrawList& a = presented[l];
            const DrawList& b = completed[l];
            const auto& ca = a.commands();
            const auto& cb = b.commands();
            for (size_t c = 0; c < cb.size(); ++c)
            {
                if (c >= ca.size()) return {l, c};
                const DrawCommand& x = ca[c];
                const DrawCommand& y = cb[c];
                if (x.texture != y.texture || x.indexCount != y.indexCount || x.clipped != y.clipped ||
                    (y.clipped && !(x.clip == y.clip)))
                    return {l, c};
                if (y.texture != 0)
                {
                    if (tex >= presentedTextures.size() || tex >= textures.size() ||
                        textures[tex] != presentedTextures[tex])
                        return {l, c};
                    ++tex;
                }
                for (uint32_t i = 0; i < y.indexCount; ++i)
                {
                    const Vertex& va = a.vertices()[a.indices()[x.firstIndex + i]];
                    const Vertex& vb = b.vertices()[b.indices()[y.firstIndex + i]];
                    if (std::memcmp(&va, &vb, sizeof(Vertex)) != 0) return {l, c};
                }
            }
        }
        return {completed.size(), 0};
    }

    // Draws the completed frame's commands from (fromList, fromCommand) to (toList, toCommand).
    void DrawRange(size_t fromList, size_t fromCommand, size_t toList, size_t toCommand, int height)
    {
        for (size_t l = fromList; l < completed.size() && l <= toList; ++l)
            Draw(completed[l], height, l == fromList ? fromCommand : 0, l == toList ? toCommand : SIZE_MAX);
    }

    // Draws the completed frame over the kept bottom of the picture; false when it must be drawn whole.
    bool DrawOverUnder(const std::vector<std::pair<TextureId, uint32_t>>& textures, Vector2Int output)
    {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        if (!softwareSampling || !window || mustRedraw || !(presentedClear == completedClear) ||
            !(output == underSize))
            underValid = false;
        if (!softwareSampling || !window || mustRedraw || !(presentedClear == completedClear)) return false;
        const auto [list, command] = FirstChange(textures);
        const bool above = list > underList || (list == underList && command > underCommand);
        if (underValid && (list < underList || (list == underList && command < underCommand)))
            underValid = false;
        // What moved near the bottom stopped (a closed popup, a finished tween) and only commands higher up
        // change now: the kept part grows to them, or every frame would go on drawing the still ones between.
        deeperFrames = underValid && above ? deeperFrames + 1 : 0;
        if (deeperFrames >= kDeeperFramesToGrow) underValid = false;
        if (!underValid)
        {
            if (list == 0 && command == 0) return false;
            if (!under || !(underSize == output))
            {
                if (under) SDL_DestroyTexture(under);
                // The window's own format, so that drawing into it blends exactly as drawing on the window.
                under = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(window),
                                          SDL_TEXTUREACCESS_TARGET, output.x, output.y);
                underSize = output;
                if (!under) return false;
                SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
            }
            if (SDL_SetRenderTarget(renderer, under) != 0) return false;
            Clear(completedClear);
            DrawRange(0, 0, list, command, output.y);
            SDL_SetRenderTarget(renderer, nullptr);
            underList = list;
            underCommand = command;
            underValid = true;
            deeperFrames = 0;
        }
        SDL_RenderCopy(renderer, under, nullptr, nullptr);
        DrawRange(underList, underCommand, SIZE_MAX, SIZE_MAX, output.y);
        return true;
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

    bool Geometry(SDL_Texture* tex, const int* indices, int count)
    {
        return count <= 0 || SDL_RenderGeometry(renderer, tex, scratch.data(),
                                                static_cast<int>(scratch.size()), indices, count) == 0;
    }

    // The software rasteriser samples triangles at the nearest texel, which leaves scaled sprites jagged.
    // Axis-aligned quads of one tint go through its filtered stretch instead; the rest stay triangles, in
    // order.
    bool DrawFiltered(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, const int* indices,
                      const SDL_Rect* clip)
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
            if (tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y ||
                tr.uv.x <= tl.uv.x || bl.uv.y <= tl.uv.y)
                continue;
            const SDL_FRect src{tl.uv.x * t.width, tl.uv.y * t.height, (tr.uv.x - tl.uv.x) * t.width,
                                (bl.uv.y - tl.uv.y) * t.height};
            const SDL_Rect srcInt{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                                  std::max(1, static_cast<int>(std::lround(src.w))),
                                  std::max(1, static_cast<int>(std::lround(src.h)))};
            const SDL_Vertex& sTl = scratch[static_cast<size_t>(b) + 1];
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
    // `outputHeight` pixels.
    void Draw(const DrawList& list, int outputHeight, size_t from = 0, size_t to = SIZE_MAX)
    {
        const auto& verts = list.vertices();
        if (verts.empty()) return;
        const float h = static_cast<float>(outputHeight);
        scratch.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i)
        {
            const Vertex& v = verts[i];
            scratch[i].position = {v.position.x, h - v.position.y};
            scratch[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            scratch[i].tex_coord = {v.uv.x, v.uv.y};
        }
        // uint32_t and int may alias; the draw list only holds indices below the vertex count.
        const int* indices = reinterpret_cast<const int*>(list.indices().data());
        bool clipOn = false;
        SDL_Rect clipRect{};
        const auto& commands = list.commands();
        for (size_t c = from; c < commands.size() && c < to; ++c)
        {
            const DrawCommand& cmd = commands[c];
            if (cmd.indexCount == 0) continue;
            if (cmd.clipped)
            {
                const int x0 = static_cast<int>(std::floor(cmd.clip.x));
                const int x1 = static_cast<int>(std::ceil(cmd.clip.xMax()));
                const int top = static_cast<int>(std::floor(h - cmd.clip.yMax()));
                const int bottom = static_cast<int>(std::ceil(h - cmd.clip.y));
                if (x1 <= x0 || bottom <= top) continue;
                clipRect = {x0, top, x1 - x0, bottom - top};
                SDL_RenderSetClipRect(renderer, &clipRect);
                clipOn = true;
            }
            else if (clipOn)
            {
                SDL_RenderSetClipRect(renderer, nullptr);
                clipOn = false;
            }
            SDL_Texture* tex = TextureFor(cmd.texture);
            const bool ok = tex && softwareSampling
                                ? DrawFiltered(list, cmd, tex, indices, cmd.clipped ? &clipRect : nullptr)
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
    _impl->building.clear();
    _impl->buildingClear = clear;
    _impl->inFrame = true;
}

void SdlRenderer::Submit(const DrawList& list)
{
    CountSubmit(list);
    _impl->building.push_back(list);
}

void SdlRenderer::EndFrame()
{
    CountEnd();
    std::swap(_impl->building, _impl->completed);
    _impl->building.clear();
    _impl->completedClear = _impl->buildingClear;
    _impl->inFrame = false;
    if (!_impl->renderer || !_impl->drawEachFrame) return;
    if (frameCount() % kPruneEveryFrames == 0) _impl->Prune();
    // An unchanged screen is neither drawn nor presented: the window keeps showing it.
    auto textures = Impl::TexturesOf(_impl->completed);
    if (_impl->ShowsCompleted(textures)) return;
    const Vector2Int output = OutputSize();
    size_t fromList = 0, fromCommand = 0;
    if (_impl->DrawOverUnder(textures, output))
    {
        ++_impl->layeredCount;
        fromList = _impl->underList;
        fromCommand = _impl->underCommand;
    }
    else
    {
        _impl->Clear(_impl->completedClear);
        for (const DrawList& list : _impl->completed)
            _impl->Draw(list, output.y);
    }
    SDL_RenderPresent(_impl->renderer);
    _impl->drawnCommands = 0;
    for (size_t l = fromList; l < _impl->completed.size(); ++l)
        _impl->drawnCommands +=
            static_cast<int>(_impl->completed[l].commands().size() - (l == fromList ? fromCommand : 0));
    _impl->presented = _impl->completed;
    _impl->presentedClear = _impl->completedClear;
    _impl->presentedTextures = std::move(textures);
    _impl->mustRedraw = false;
    ++_impl->presentedCount;
}

void SdlRenderer::Invalidate()
{
    _impl->mustRedraw = true;
}

int SdlRenderer::presentedFrameCount() const
{
    return _impl->presentedCount;
}

int SdlRenderer::layeredFrameCount() const
{
    return _impl->layeredCount;
}

int SdlRenderer::drawnCommandCount() const
{
    return _impl->drawnCommands;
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
