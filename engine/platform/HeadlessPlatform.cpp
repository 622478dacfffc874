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
    bool sdlEvents = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<EventPump> pump;
};

HeadlessPlatform::HeadlessPlatform(Vector2Int size) : _impl(std::make_unique<Impl>()), _size(size)
{
    Screen::SetSize(size.x, size.y);
    // Nothing is heard; the environment may still choose another driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    MakeSurface(size);
    // Only for a quit (Ctrl+C).
    _impl->sdlEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (_impl->sdlEvents) _impl->pump = std::make_unique<EventPump>(nullptr, nullptr);
}

void HeadlessPlatform::MakeSurface(Vector2Int size)
{
    // Frames are drawn in software onto a surface in memory: no window, no video driver, no GL.
    _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_impl->surface) _impl->sdlRenderer = SDL_CreateSoftwareRenderer(_impl->surface);
    if (_impl->sdlRenderer)
    {
        auto sdl = std::make_unique<SdlRenderer>(_impl->sdlRenderer);
        // Nobody sees a headless frame: pixels are made only when a screenshot asks for them.
        sdl->SetDrawEachFrame(false);
        _impl->renderer = std::move(sdl);
    }
    else
    {
        Log::Warning(std::string("headless: no software renderer (") + SDL_GetError() +
                     "), frames have no pixels");
        _impl->renderer = std::make_unique<NullRenderer>(size);
    }
}

void HeadlessPlatform::FreeSurface()
{
    // The backend goes before the SDL_Renderer it borrows.
    _impl->renderer.reset();
    if (_impl->sdlRenderer) SDL_DestroyRenderer(_impl->sdlRenderer);
    if (_impl->surface) SDL_FreeSurface(_impl->surface);
    _impl->sdlRenderer = nullptr;
    _impl->surface = nullptr;
}

bool HeadlessPlatform::Resize(Vector2Int size)
{
    if (size.x <= 0 || size.y <= 0) return false;
    if (size == _size) return true;
    const bool current = Renderer::Current() == _impl->renderer.get();
    FreeSurface();
    MakeSurface(size);
    if (current) Renderer::SetCurrent(_impl->renderer.get());
    _size = size;
    Screen::SetSize(size.x, size.y);
    return true;
}

HeadlessPlatform::~HeadlessPlatform()
{
    _impl->pump.reset();
    FreeSurface();
    if (_impl->sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void HeadlessPlatform::PumpEvents()
{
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
