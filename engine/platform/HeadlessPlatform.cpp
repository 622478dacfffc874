#include "engine/platform/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include <SDL.h>

namespace engine
{
struct HeadlessPlatform::Impl
{
    bool sdlVideo = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<EventPump> pump;
};

HeadlessPlatform::HeadlessPlatform(Vector2Int size) : _impl(std::make_unique<Impl>()), _size(size)
{
    Screen::SetSize(size.x, size.y);
    // Nothing is shown and nothing is heard; the environment may still choose other drivers.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
    {
        _impl->sdlVideo = true;
        _impl->window = SDL_CreateWindow("Tessel", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN);
        if (_impl->window) _impl->sdlRenderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_SOFTWARE);
        if (!_impl->sdlRenderer)
            Log::Warning(std::string("headless: no software renderer (") + SDL_GetError() +
                         "), frames have no pixels");
    }
    else
    {
        Log::Warning(std::string("headless: SDL video unavailable (") + SDL_GetError() +
                     "), frames have no pixels");
    }

    if (_impl->sdlRenderer)
    {
        auto sdl = std::make_unique<SdlRenderer>(_impl->sdlRenderer);
        // Nobody sees a headless frame: pixels are made only when a screenshot asks for them.
        sdl->SetDrawEachFrame(false);
        _impl->renderer = std::move(sdl);
    }
    else
        _impl->renderer = std::make_unique<NullRenderer>(size);
    if (_impl->sdlVideo) _impl->pump = std::make_unique<EventPump>(nullptr, nullptr);
}

HeadlessPlatform::~HeadlessPlatform()
{
    // The backend goes before the SDL_Renderer it borrows.
    _impl->pump.reset();
    _impl->renderer.reset();
    if (_impl->sdlRenderer) SDL_DestroyRenderer(_impl->sdlRenderer);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    if (_impl->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void HeadlessPlatform::PumpEvents()
{
    // Only a quit (Ctrl+C) can arrive here.
    if (_impl->pump) _impl->pump->Poll();
}

Renderer* HeadlessPlatform::renderer() const
{
    return _impl->renderer.get();
}

bool HeadlessPlatform::drawsPixels() const
{
    return _impl->sdlRenderer != nullptr;
}
} // namespace engine
