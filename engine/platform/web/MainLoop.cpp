#include "engine/platform/MainLoop.h"
#include "engine/platform/Application.h"
#include <emscripten.h>

// clang-format off
// What the page's figures read: when the first frame was on the canvas, and each frame's work.
EM_JS(void, NoteFrame, (double workMs), {
    if (!Module.tesselFirstFrame) Module.tesselFirstFrame = performance.now();
    var times = Module.tesselFrameMs || (Module.tesselFrameMs = []);
    if (times.length >= 600) times.shift();
    times.push(workMs);
});
// clang-format on

namespace engine
{
namespace
{
struct Loop
{
    std::function<void(float)> frame;
    std::function<void()> done;
    double last = 0;
};

void OnAnimationFrame(void* arg)
{
    auto* loop = static_cast<Loop*>(arg);
    if (Application::quitRequested())
    {
        emscripten_cancel_main_loop();
        loop->done();
        delete loop;
        return;
    }
    const double now = emscripten_get_now();
    // The first frame counts as one frame of the display.
    double dt = (now - loop->last) / 1000.0;
    if (loop->last == 0 || dt <= 0) dt = 1.0 / 60.0;
    loop->last = now;
    loop->frame(static_cast<float>(dt));
    NoteFrame(emscripten_get_now() - now);
}
} // namespace

void MainLoop::Run(std::function<void(float dt)> frame, std::function<void()> done)
{
    // Frames come from the browser's animation frames; this returns at once and the page goes on.
    auto* loop = new Loop{std::move(frame), std::move(done), 0};
    emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, 0);
}
} // namespace engine
