#include "engine/platform/FramePacer.h"
#include "engine/core/FrameLoop.h"
#include <thread>

namespace engine
{
FramePacer::FramePacer() : _last(Clock::now()) {}

float FramePacer::Tick()
{
    const int fps = FrameLoop::targetFrameRate();
    if (fps > 0)
    {
        // Slept, never spun: spinning out the rest of a frame keeps a core busy on a still screen.
        const auto due =
            _last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return static_cast<float>(dt);
}
} // namespace engine
