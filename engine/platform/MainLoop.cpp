/*
 * Blocks in a loop that runs frames until a quit is requested, then calls done once.
 */
#include "engine/platform/MainLoop.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include <algorithm>

namespace engine
{
void MainLoop::Run(std::function<void(float dt)> frame, std::function<void()> done)
{
    FramePacer pacer;
    // No frame has been timed yet, so the first gets the target length; the max avoids dividing by
    // zero.
    float dt = 1.0f / static_cast<float>(std::max(1, FrameLoop::targetFrameRate()));
    while (!Application::quitRequested())
    {
        frame(dt);
        dt = pacer.Tick();
    }
    done();
}
} // namespace engine
