/*
 * Keeps pixels read back from the renderer in SDL textures and copies them out again on request.
 * Keep and KeepAround both go through Read, which finds or makes an entry and fills its texture;
 * HashOf, AroundOf, Restore and Stale then look entries up through IndexOf. An entry can outlive
 * its texture, so a null texture means there is no picture now. The frame numbers stamped on
 * entries decide what Drop removes and when a moving place may be kept again.
 */
#include "engine/render/SdlUnderlays.h"
#include <SDL.h>
#include <algorithm>

namespace engine
{
SdlUnderlays::SdlUnderlays(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlUnderlays::~SdlUnderlays()
{
    // With `all` set the frame number plays no part. The renderer must still exist here, since
    // destroying it frees its textures too.
    Drop(true, 0);
}

// Entries without a texture are skipped, and the first change must match exactly: a wide picture
// kept under first change 7 serves a box inside it with `first` 7, but not with 8.
size_t SdlUnderlays::IndexOf(const PixelBox& box, bool around) const
{
    for (size_t i = 0; i < _underlays.size(); ++i)
    {
        const Underlay& u = _underlays[i];
        if (u.around == around && u.texture && u.first == box.first &&
            (around ? u.rect.Contains(box) : u.rect == box))
            return i;
    }
    return _underlays.size();
}

std::optional<uint64_t> SdlUnderlays::HashOf(const PixelBox& box) const
{
    const size_t i = IndexOf(box, false);
    if (i == _underlays.size()) return std::nullopt;
    return _underlays[i].hash;
}

std::optional<SdlUnderlays::Around> SdlUnderlays::AroundOf(const PixelBox& box) const
{
    const size_t i = IndexOf(box, true);
    if (i == _underlays.size()) return std::nullopt;
    return Around{_underlays[i].rect, _underlays[i].hash};
}

void SdlUnderlays::Restore(const PixelBox& box, int frame)
{
    size_t i = IndexOf(box, false);
    if (i == _underlays.size()) i = IndexOf(box, true);
    if (i == _underlays.size()) return;
    Underlay& u = _underlays[i];
    const SDL_Rect to = box.Sdl();
    // The source is counted from the picture's own corner: with box.x0 130 and rect.x0 100 the
    // copy starts at column 30. For a place's own picture both offsets are 0.
    const SDL_Rect from{box.x0 - u.rect.x0, box.y0 - u.rect.y0, to.w, to.h};
    // A clip set by earlier drawing could cut the copy. Afterwards clipping is off, not back to
    // what it was.
    SDL_RenderSetClipRect(_renderer, &to);
    SDL_RenderCopy(_renderer, u.texture, &from, &to);
    SDL_RenderSetClipRect(_renderer, nullptr);
    u.lastUsed = frame;
}

// Returns null on failure, and the caller sets the hash on success. The pointer goes into the
// vector, so it holds only until entries are next added or erased.
SdlUnderlays::Underlay* SdlUnderlays::Read(const PixelBox& box, bool around, int frame)
{
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // In the window's own format its picture goes back as a plain copy of rows, not converted pixel by pixel.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    const Uint32 format = surface && surface->format->format == SDL_PIXELFORMAT_RGB888
                              ? SDL_PIXELFORMAT_RGB888
                              : SDL_PIXELFORMAT_ARGB8888;
    // A place keeps one picture: its rectangle, or for a moving place its first change.
    auto it = std::find_if(_underlays.begin(), _underlays.end(),
                           [&](const Underlay& u)
                           { return u.around == around && (around ? u.first == box.first : u.rect == box); });
    // A texture is reused only at the same format and rectangle. Erasing also forgets `restUntil`,
    // so MayKeepAround has to be asked before KeepAround.
    if (it != _underlays.end() && (it->format != format || !(it->rect == box) || !it->texture))
    {
        if (it->texture) SDL_DestroyTexture(it->texture);
        _underlays.erase(it);
        it = _underlays.end();
    }
    if (it == _underlays.end())
    {
        // SDL_LockTexture works on streaming textures only.
        SDL_Texture* t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t) return nullptr;
        // Restore must overwrite what is in the window, alpha included, not blend with it.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        _underlays.push_back({box, SIZE_MAX, 0, t, format, 0, around, frame, 0});
        it = _underlays.end() - 1;
    }
    // Read straight into the texture's pixels: no copy of the picture on the side.
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect r = box.Sdl();
    bool read = SDL_LockTexture(it->texture, nullptr, &pixels, &pitch) == 0;
    if (read)
    {
        read = SDL_RenderReadPixels(_renderer, &r, format, pixels, pitch) == 0;
        SDL_UnlockTexture(it->texture);
    }
    if (!read)
    {
        // The lock may have spoiled the old pixels, so the entry must no longer match its former
        // first change.
        it->first = SIZE_MAX;
        return nullptr;
    }
    it->first = box.first;
    it->lastUsed = frame;
    it->keptAt = frame;
    return &*it;
}

void SdlUnderlays::Keep(const PixelBox& box, uint64_t hash, int frame)
{
    if (Underlay* u = Read(box, false, frame)) u->hash = hash;
}

void SdlUnderlays::KeepAround(const PixelBox& rect, uint64_t hash, int frame)
{
    if (rect.Area() > kAroundMaxPixels) return;
    // Room for it: other moving places' pictures go, the longest unused first.
    for (;;)
    {
        // The place's own old picture is not counted, because Read replaces it. With 100000 new
        // pixels and others of 50000 and 40000, the sum of 190000 is over 163840; dropping the
        // 50000 one leaves 140000, which fits.
        long held = rect.Area();
        Underlay* oldest = nullptr;
        for (Underlay& u : _underlays)
            if (u.around && u.texture && u.first != rect.first)
            {
                held += u.rect.Area();
                if (!oldest || u.lastUsed < oldest->lastUsed) oldest = &u;
            }
        if (held <= kAroundMaxPixels || !oldest) break;
        SDL_DestroyTexture(oldest->texture);
        oldest->texture = nullptr;
    }
    if (Underlay* u = Read(rect, true, frame)) u->hash = hash;
}

bool SdlUnderlays::Stale(const PixelBox& rect, int frame)
{
    const size_t i = IndexOf(rect, true);
    if (i == _underlays.size()) return true;
    Underlay& u = _underlays[i];
    // Kept at frame 100 and stale at 105, it served 5 frames, under 8, so it rests until 165.
    // Stale at 108, it has served enough and may be kept again at once.
    const bool served = frame - u.keptAt >= kAroundMinUseFrames;
    // Its picture goes; the entry stays while the place rests.
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
    u.lastUsed = frame;
    u.restUntil = served ? 0 : frame + kAroundRestFrames;
    return served;
}

// The end of the rest is exclusive: with `restUntil` 165, frame 164 is refused and 165 allowed.
bool SdlUnderlays::MayKeepAround(size_t first, int frame) const
{
    return std::none_of(_underlays.begin(), _underlays.end(),
                        [&](const Underlay& u)
                        { return u.around && u.first == first && frame < u.restUntil; });
}

void SdlUnderlays::Drop(bool all, int frame)
{
    std::erase_if(_underlays,
                  [&](const Underlay& u)
                  {
                      // A fixed place's picture must have been used in `frame` itself. A moving
                      // one last used at frame 10 stays through 130 and goes at 131, unless it is
                      // still resting.
                      const bool drop =
                          all || (u.around ? u.lastUsed + kAroundKeptFrames < frame && u.restUntil <= frame
                                           : u.lastUsed < frame);
                      if (drop && u.texture) SDL_DestroyTexture(u.texture);
                      return drop;
                  });
}
} // namespace engine
