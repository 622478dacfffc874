#pragma once
#include "engine/core/Math.h"
#include <functional>
#include <string>

namespace engine
{
// What the script runner needs from the program that hosts it. Every hook has a working default, so a
// test can run scripts on a bare scene; the app shell wires the platform's versions.
struct ScriptHost
{
    // Game seconds per frame.
    float fixedDt = 1.0f / 60.0f;
    // Runs one frame: the default steps the frame loop by `dt`; the platform also pumps events and presents.
    std::function<void(float dt)> step;
    // Window size in pixels (scripts give window pixels from the top-left). Default: the Screen's size.
    std::function<Vector2()> windowSize;
    // Application pause and resume. Default: broadcast to the active scene.
    std::function<void(bool paused)> setPaused;
    // PNG of the frame; false when it could not be written. Default: the current renderer.
    std::function<bool(const std::string& path)> screenshot;
    // JSON of every preference key; false when it could not be written. Default: the preferences store.
    std::function<bool(const std::string& path)> writePrefs;
    // Changes the window (or the headless screen) to w x h pixels; false when it could not. Default: the
    // Screen's size.
    std::function<bool(int w, int h)> resize;
    // Asked before every command: true ends the run (the application asked to quit).
    std::function<bool()> quitRequested;
};
} // namespace engine
