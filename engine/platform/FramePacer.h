#pragma once
#include <chrono>

namespace engine
{
// Holds a windowed run to FrameLoop::targetFrameRate(): sleeps out what is left of each frame.
// Vsync may already hold frames back; the pacer only adds the rest (a 144 Hz display still runs at 60).
class FramePacer
{
public:
    FramePacer();
    // Sleeps until the frame's time is up; returns the real seconds since the previous Tick.
    float Tick();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _last;
};
} // namespace engine
