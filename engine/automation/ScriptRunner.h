#pragma once
#include "engine/automation/ScriptCommand.h"
#include "engine/automation/ScriptHost.h"
#include "engine/core/Math.h"
#include <vector>

namespace engine
{
// Plays parsed commands against the running scene, frame by frame. Input commands push their events and
// run one frame, so the next command already sees their effect. A script that ends without `quit` quits.
class ScriptRunner
{
public:
    // Exit codes of a scripted run.
    static constexpr int kExitOk = 0;
    static constexpr int kExitOutputFailed = 1; // a screenshot, dump or prefs file could not be written
    static constexpr int kExitParseError = 2;

    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host);

    // Runs every command; returns kExitOk, or kExitOutputFailed when an output command failed (the run
    // still goes on to the end).
    int Run();

    // Window pixels from the top-left to engine screen pixels (bottom-left, y up), and back.
    Vector2 WindowToScreen(const Vector2& window) const;
    Vector2 ScreenToWindow(const Vector2& screen) const;

    int framesRun() const { return _frames; }

private:
    void Frame();
    void Frames(int n);
    bool Execute(const ScriptCommand& c); // false: an output failed
    bool Click(const ScriptCommand& c);
    void Drag(const ScriptCommand& c);
    int FramesFor(float seconds) const;

    std::vector<ScriptCommand> _commands;
    ScriptHost _host;
    int _frames = 0;
};
} // namespace engine
