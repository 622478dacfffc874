/*
 * Makes pictures by drawing into a temporary target texture, reads the pixels back, and keeps them
 * in two lists that share one pixel count. A lookup in either list refreshes the entry's last-used
 * frame; a miss goes through MakeRoom, then Make, then is appended and counted. Prune has to run
 * once after each presented frame, since it also moves this frame's sightings to where the next
 * frame looks for them. Returned pointers lead into the vectors, so they hold only until the next
 * call that adds or drops a copy.
 */
#include "engine/render/SdlKeptTextures.h"
#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace engine
{
namespace
{
// A kept texture not drawn for this many frames (a second) is dropped: an animation would otherwise leave one
// per size it passed through.
constexpr int kKeptFrames = 60;
// Pixels all kept textures may hold (2 MiB); what a frame needs is made even past it.
constexpr long kBudgetPixels = 512 * 1024;

// Gives 0 for id 0 and for a texture the store no longer has, so Prune sees copies made at any
// other version as changed.
uint32_t VersionNow(TextureId id)
{
    const TextureData* data = id ? TextureStore::Peek(id) : nullptr;
    return data ? data->version : 0;
}
} // namespace

SdlKeptTextures::SdlKeptTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

// There is no SDL object to free: Make destroys its texture before returning, and the renderer is
// only borrowed.
SdlKeptTextures::~SdlKeptTextures() = default;

// Each pass drops every copy sharing the oldest frame, so the loop ends. With 500000 pixels kept
// and 40000 more asked, 540000 is over 524288 and a pass runs. A false result can still have
// dropped older copies on the way.
bool SdlKeptTextures::MakeRoom(long more, int frame)
{
    while (_pixelCount + more > kBudgetPixels)
    {
        int oldest = frame;
        for (const ScaledCopy& p : _scaled)
            oldest = std::min(oldest, p.lastUsed);
        for (const SampledCopy& p : _sampled)
            oldest = std::min(oldest, p.lastUsed);
        // Also reached when nothing is kept, so a picture larger than the whole budget ends here
        // instead of looping forever.
        if (oldest >= frame) return false;
        Drop([&](int lastUsed, TextureId, uint32_t) { return lastUsed == oldest; });
    }
    return true;
}

template <typename Stale> void SdlKeptTextures::Drop(Stale stale)
{
    // Subtracts as it answers, which stays right because erase_if asks once per element.
    const auto drop = [&](auto& p)
    {
        const bool gone = stale(p.lastUsed, p.id, p.version);
        if (gone) _pixelCount -= static_cast<long>(p.kept.width) * p.kept.height;
        return gone;
    };
    std::erase_if(_scaled, drop);
    std::erase_if(_sampled, drop);
}

void SdlKeptTextures::Prune(int frame)
{
    _seen = std::move(_seenNext);
    _seenNext.clear();
    // A copy last used in frame 10 survives frame 70 (10 + 60 is not below 70) and goes in frame
    // 71.
    Drop([&](int lastUsed, TextureId id, uint32_t version)
         { return lastUsed + kKeptFrames < frame || version != VersionNow(id); });
}

bool SdlKeptTextures::ReadBack(Kept& kept)
{
    const int width = kept.width, height = kept.height;
    kept.pixels.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, kept.pixels.data(), width * 4) != 0)
        return false;
    // Starts inside out so that the first visible pixel sets all four sides: a lone one at (2, 1)
    // gives 2, 1, 3, 2, the far sides exclusive.
    PixelBox box{width, height, 0, 0};
    bool all = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32_t alpha = kept.pixels[static_cast<size_t>(y) * width + x] >> 24;
            all = all && alpha == 0xFF;
            if (alpha)
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                       std::max(box.y1, y + 1)};
        }
    // `all` stays true when there are no pixels, hence the size test.
    kept.opaque = all && width > 0 && height > 0;
    kept.visible = box.Empty() ? PixelBox{} : box;
    return true;
}

// The read must come before the old target is put back, because SDL reads from the current one. A
// null `previous` stands for the window.
template <typename Draw> bool SdlKeptTextures::Make(Kept& kept, Draw draw)
{
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          kept.width, kept.height);
    if (!made) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    bool ok = SDL_SetRenderTarget(_renderer, made) == 0;
    if (ok)
    {
        // A clip would leave part of the picture undrawn.
        SDL_RenderSetClipRect(_renderer, nullptr);
        ok = draw() && ReadBack(kept);
        SDL_SetRenderTarget(_renderer, previous);
    }
    // Only the pixels stay: the texture would hold a second copy of them.
    SDL_DestroyTexture(made);
    return ok;
}

// An optional stretch is only noted on its first frame and made on the second, once Prune has
// moved the note to `_seen`. A needed one is made at once.
const SdlKeptTextures::Kept* SdlKeptTextures::Scaled(TextureId id, uint32_t version, SDL_Texture* tex,
                                                     const std::array<int, 4>& source, int width, int height,
                                                     bool needed, int frame)
{
    const auto same = [&](const ScaledCopy& p)
    {
        return p.id == id && p.version == version && p.kept.width == width && p.kept.height == height &&
               p.source == source;
    };
    for (ScaledCopy& p : _scaled)
        if (same(p))
        {
            p.lastUsed = frame;
            return &p.kept;
        }
    if (!needed && std::find_if(_seen.begin(), _seen.end(), same) == _seen.end())
    {
        // The note carries the size for `same` to compare but no pixels, so it doesn't count
        // towards the budget.
        _seenNext.push_back({id, version, source, 0, {{}, width, height, {}}});
        return nullptr;
    }
    // A needed copy goes ahead without room; the count then exceeds the budget until a later
    // MakeRoom or Prune lowers it.
    if (!MakeRoom(static_cast<long>(width) * height, frame) && !needed) return nullptr;
    Kept kept{{}, width, height, {}, false};
    const bool made = Make(kept,
                           [&]
                           {
                               // Copies colour and alpha as they are; blending would mix them with
                               // the new target's undefined contents. The mode set back afterwards
                               // is the one the texture's other draws rely on.
                               SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                               const SDL_Rect from{source[0], source[1], source[2], source[3]};
                               const bool ok = SDL_RenderCopy(_renderer, tex, &from, nullptr) == 0;
                               SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                               return ok;
                           });
    if (!made) return nullptr;
    _scaled.push_back({id, version, source, frame, std::move(kept)});
    _pixelCount += static_cast<long>(width) * height;
    return &_scaled.back().kept;
}

// Unlike Scaled, makes the copy on first sight if it fits. Tint is not part of the key, so one
// copy serves every colour.
const SdlKeptTextures::Kept* SdlKeptTextures::Sampled(TextureId id, uint32_t version, SDL_Texture* tex,
                                                      const SDL_Vertex* q, const PixelBox& at, bool needed,
                                                      int frame, bool& failed)
{
    failed = false;
    const float x0 = q[1].position.x, y0 = q[1].position.y, x1 = q[3].position.x, y1 = q[3].position.y;
    // Relative to the whole-pixel corner, so a move by whole pixels finds the same copy: 10.25 to
    // 20.5 from pixel 10 and 30.25 to 40.5 from pixel 30 both give 0.25 and 10.5.
    const std::array<float, 4> corners{x0 - at.x0, y0 - at.y0, x1 - at.x0, y1 - at.y0};
    const std::array<float, 4> uv{q[1].tex_coord.x, q[1].tex_coord.y, q[3].tex_coord.x, q[3].tex_coord.y};
    SampledCopy* found = nullptr;
    for (SampledCopy& s : _sampled)
        // Bit for bit: the rasteriser would place another fraction differently.
        if (s.id == id && s.version == version &&
            std::memcmp(s.corners.data(), corners.data(), sizeof corners) == 0 &&
            std::memcmp(s.uv.data(), uv.data(), sizeof uv) == 0)
        {
            s.lastUsed = frame;
            found = &s;
        }
    if (found) return &found->kept;
    if (!MakeRoom(at.Area(), frame) && !needed) return nullptr;
    Kept kept{{}, at.x1 - at.x0, at.y1 - at.y0, {}, false};
    const bool made = Make(kept,
                           [&]
                           {
                               SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                               SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
                               // The quad may leave edge pixels uncovered, and these must read as
                               // transparent rather than undefined.
                               SDL_RenderClear(_renderer);
                               SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                               SDL_Vertex local[4];
                               for (int k = 0; k < 4; ++k)
                               {
                                   local[k] = q[k];
                                   local[k].position.x -= static_cast<float>(at.x0);
                                   local[k].position.y -= static_cast<float>(at.y0);
                                   // White leaves the texels unchanged; the caller applies the
                                   // tint when it blends the copy.
                                   local[k].color = {255, 255, 255, 255};
                               }
                               const int tri[6] = {0, 1, 2, 0, 2, 3};
                               SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                               const bool ok = SDL_RenderGeometry(_renderer, tex, local, 4, tri, 6) == 0;
                               SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                               return ok;
                           });
    if (!made)
    {
        // Tells a failed draw from a lack of room, since both return null but only the latter lets
        // the caller draw directly.
        failed = true;
        return nullptr;
    }
    _sampled.push_back({id, version, corners, uv, frame, std::move(kept)});
    _pixelCount += at.Area();
    return &_sampled.back().kept;
}
} // namespace engine
