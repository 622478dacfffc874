#pragma once
#include <functional>

namespace engine
{
// Runs the frames of play until the application asks to quit. A desktop window paces them itself
// (FramePacer); a browser page runs one on each of its animation frames, long after the program's start
// has returned.
class MainLoop
{
public:
    // `frame(dt)` runs one frame of `dt` real seconds; `done` runs once after the last. On the desktop both
    // have run when this returns; in a browser it returns at once and the page calls them later.
    static void Run(std::function<void(float dt)> frame, std::function<void()> done);
};
} // namespace engine
