#include "engine/render/SdlUnderlays.h"
#include <SDL.h>
#include <algorithm>

namespace engine
{
SdlUnderlays::SdlUnderlays(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlUnderlays::~SdlUnderlays()
{
    Drop(true, 0);
}

std::optional<uint64_t> SdlUnderlays::HashOf(const PixelBox& box) const
{
    for (const Underlay& u : _underlays)
        if (u.rect == box && u.first == box.first) return u.hash;
    return std::nullopt;
}

void SdlUnderlays::Restore(const PixelBox& box, int frame)
{
    for (Underlay& u : _underlays)
        if (u.rect == box && u.first == box.first)
        {
            const SDL_Rect r = box.Sdl();
            SDL_RenderSetClipRect(_renderer, &r);
            SDL_RenderCopy(_renderer, u.texture, nullptr, &r);
            SDL_RenderSetClipRect(_renderer, nullptr);
            u.lastUsed = frame;
            return;
        }
}

void SdlUnderlays::Keep(const PixelBox& box, uint64_t hash, int frame)
{
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // In the window's own format its picture goes back as a plain copy of rows, not converted pixel by pixel.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    const Uint32 format = surface && surface->format->format == SDL_PIXELFORMAT_RGB888
                              ? SDL_PIXELFORMAT_RGB888
                              : SDL_PIXELFORMAT_ARGB8888;
    auto it =
        std::find_if(_underlays.begin(), _underlays.end(), [&](const Underlay& u) { return u.rect == box; });
    if (it != _underlays.end() && it->format != format)
    {
        SDL_DestroyTexture(it->texture);
        _underlays.erase(it);
        it = _underlays.end();
    }
    if (it == _underlays.end())
    {
        SDL_Texture* t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        _underlays.push_back({box, SIZE_MAX, 0, t, format, 0});
        it = _underlays.end() - 1;
    }
    _readBack.resize(static_cast<size_t>(w) * h);
    const SDL_Rect r = box.Sdl();
    if (SDL_RenderReadPixels(_renderer, &r, format, _readBack.data(), w * 4) == 0 &&
        SDL_UpdateTexture(it->texture, nullptr, _readBack.data(), w * 4) == 0)
    {
        it->first = box.first;
        it->hash = hash;
        it->lastUsed = frame;
    }
    else
        it->first = SIZE_MAX;
}

void SdlUnderlays::Drop(bool all, int frame)
{
    std::erase_if(_underlays,
                  [&](const Underlay& u)
                  {
                      const bool drop = all || u.lastUsed < frame;
                      if (drop) SDL_DestroyTexture(u.texture);
                      return drop;
                  });
    if (_readBack.capacity() > 256u * 1024u) _readBack = {};
}
} // namespace engine
