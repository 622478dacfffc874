#include "engine/platform/FramePacer.h"
#include "engine/core/FrameLoop.h"
#include <SDL.h>

namespace engine
{
FramePacer::FramePacer()
    : _last(SDL_GetPerformanceCounter()), _frequency(static_cast<double>(SDL_GetPerformanceFrequency()))
{
}

float FramePacer::Tick()
{
    const int fps = FrameLoop::targetFrameRate();
    const double frame = fps > 0 ? 1.0 / fps : 0.0;
    const auto elapsed = [&]
    { return static_cast<double>(SDL_GetPerformanceCounter() - _last) / _frequency; };
    double left = frame - elapsed();
    // Sleep in whole milliseconds with one to spare, then spin out the rest: SDL_Delay oversleeps.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    while (elapsed() < frame)
    {
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - _last) / _frequency;
    _last = now;
    return static_cast<float>(dt);
}
} // namespace engine
