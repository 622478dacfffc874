/*
 * Plays a list of parsed commands one after another through the hooks of a ScriptHost. The
 * constructor fills each empty hook, so the rest of the code calls them without checking. Run
 * hands each command to Execute, which pushes input events and steps frames, or calls a hook or a
 * dump. Script coordinates count from the top-left and are flipped before they reach Input, using
 * the window height at that moment, so a resize affects the commands after it.
 */
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/PrefsDump.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include <cmath>
#include <utility>

namespace engine
{
namespace
{
constexpr int kLeft = 0;

ScriptHost WithDefaults(ScriptHost h)
{
    // Written as a negated test so that NaN is replaced too, along with zero and negative values.
    // FramesFor divides by this.
    if (!(h.fixedDt > 0)) h.fixedDt = 1.0f / 60.0f;
    if (!h.step) h.step = [](float dt) { FrameLoop::Instance().Step(dt); };
    if (!h.resize)
        h.resize = [](int w, int h)
        {
            Screen::SetSize(w, h);
            return true;
        };
    if (!h.windowSize)
    {
        h.windowSize = [] { return Vector2(Screen::width(), Screen::height()); };
    }
    if (!h.setPaused)
        h.setPaused = [](bool paused)
        {
            if (Scene* s = Scene::Active()) s->BroadcastApplicationPause(paused);
        };
    if (!h.screenshot)
        h.screenshot = [](const std::string& path)
        {
            if (Renderer* r = Renderer::Current()) return r->Screenshot(path);
            Log::Error("screenshot: no renderer in this run, " + path + " not written");
            return false;
        };
    if (!h.writePrefs) h.writePrefs = [](const std::string& path) { return PrefsDump::WriteFile(path); };
    if (!h.quitRequested) h.quitRequested = [] { return false; };
    return h;
}
} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost host)
    : _commands(std::move(commands)), _host(WithDefaults(std::move(host)))
{
}

Vector2 ScriptRunner::WindowToScreen(const Vector2& window) const
{
    // With a height of 600, window y 100 becomes 500. The same formula turns it back, so
    // ScreenToWindow is its twin.
    return {window.x, _host.windowSize().y - window.y};
}

Vector2 ScriptRunner::ScreenToWindow(const Vector2& screen) const
{
    return {screen.x, _host.windowSize().y - screen.y};
}

int ScriptRunner::Run()
{
    bool failed = false;
    for (const auto& c : _commands)
    {
        if (_host.quitRequested()) break;
        if (c.kind == ScriptCommand::Kind::Quit) break;
        // A failure is remembered and the run goes on. A click that finds no target or a refused
        // resize also leads to kExitOutputFailed.
        if (!Execute(c)) failed = true;
    }
    return failed ? kExitOutputFailed : kExitOk;
}

void ScriptRunner::Frame()
{
    _host.step(_host.fixedDt);
    ++_frames;
}

void ScriptRunner::Frames(int n)
{
    // Asked before each frame, so a quit request cuts a long wait short.
    for (int i = 0; i < n && !_host.quitRequested(); ++i)
        Frame();
}

int ScriptRunner::FramesFor(float seconds) const
{
    // A hair under a whole frame still counts as that frame: 0.5 s at 1/60 is 30 frames, not 31.
    // In double and bounded: a tiny --fixed-dt must not turn an hour into more frames than an int holds.
    const double frames = std::ceil(static_cast<double>(seconds) / _host.fixedDt - 1e-4);
    // At 1/60, 0.51 s is 30.6 frames and becomes 31, while 0 s gives 0. The clamp comes before the
    // cast because converting a double too large for an int is undefined.
    return static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

bool ScriptRunner::Execute(const ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    // Relies on the parser for the number count: one for wait and frames, two for a point, five
    // for a drag. Commands built by hand must keep to that.
    const auto point = [&](size_t i) { return WindowToScreen({c.numbers[i], c.numbers[i + 1]}); };
    switch (c.kind)
    {
    case Kind::Wait:
        Frames(FramesFor(c.numbers[0]));
        return true;
    case Kind::Frames:
        Frames(static_cast<int>(c.numbers[0]));
        return true;
    case Kind::Down:
        // Move and button are both pushed before the frame runs, so one frame receives them in
        // this order.
        Input::PushMouseMove(point(0));
        Input::PushMouseButton(kLeft, true, point(0));
        Frame();
        return true;
    case Kind::Move:
        Input::PushMouseMove(point(0));
        Frame();
        return true;
    case Kind::Up:
        Input::PushMouseMove(point(0));
        Input::PushMouseButton(kLeft, false, point(0));
        Frame();
        return true;
    case Kind::Touch:
        Input::PushTouch(c.touchId, c.phase, point(0));
        Frame();
        return true;
    case Kind::Drag:
        Drag(c);
        return true;
    case Kind::Key:
        Input::PushKey(c.key, true);
        // A frame between press and release lets the game see the key held down.
        Frame();
        Input::PushKey(c.key, false);
        Frame();
        return true;
    case Kind::Click:
        return Click(c);
    case Kind::Pause:
        // Runs no frame itself, nor do the output, setpref, clock and resize commands; a script
        // adds `frames` where it wants the effect played out.
        _host.setPaused(true);
        return true;
    case Kind::Resume:
        _host.setPaused(false);
        return true;
    case Kind::Screenshot:
        return _host.screenshot(c.argument);
    case Kind::Dump:
    {
        Scene* s = Scene::Active();
        if (!s)
        {
            Log::Error("dump: no active scene, " + c.argument + " not written");
            return false;
        }
        // Shows the scene as the last frame left it.
        return SceneDump::WriteFile(*s, _host.windowSize(), c.argument);
    }
    case Kind::Prefs:
        return _host.writePrefs(c.argument);
    case Kind::SetPref:
        return PrefsDump::SetValue(c.argument, c.prefType, c.prefValue);
    case Kind::Clock:
        WallClock::Advance(std::chrono::seconds{c.clockSeconds});
        return true;
    case Kind::Resize:
        if (!_host.resize(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1])))
        {
            Log::Error("resize: the window could not take " + c.text);
            return false;
        }
        return true;
    case Kind::Quit:
        // Not reached from Run, which stops at quit before calling Execute.
        return true;
    }
    return true;
}

bool ScriptRunner::Click(const ScriptCommand& c)
{
    Scene* s = Scene::Active();
    GameObject* go = s ? s->Find(c.argument) : nullptr;
    if (!go)
    {
        Log::Error("click: no object at '" + c.argument + "' (line " + std::to_string(c.line) + ")");
        return false;
    }
    // None when no provider is installed or when the provider has no answer for this object.
    const auto rect = SceneDump::ScreenRect(go);
    if (!rect)
    {
        Log::Error("click: '" + c.argument + "' has no screen rectangle (line " + std::to_string(c.line) +
                   ")");
        return false;
    }
    // Already in engine screen pixels, so it must not go through WindowToScreen.
    const Vector2 centre = rect->center();
    Input::PushMouseMove(centre);
    Input::PushMouseButton(kLeft, true, centre);
    Frame();
    Input::PushMouseButton(kLeft, false, centre);
    Frame();
    return true;
}

void ScriptRunner::Drag(const ScriptCommand& c)
{
    const Vector2 from = WindowToScreen({c.numbers[0], c.numbers[1]});
    const Vector2 to = WindowToScreen({c.numbers[2], c.numbers[3]});
    Input::PushMouseMove(from);
    Input::PushMouseButton(kLeft, true, from);
    Frame();
    // At least one step, which keeps the division below valid; a drag of 0 seconds jumps to the
    // end in one frame.
    const int n = std::max(1, FramesFor(c.numbers[4]));
    for (int i = 1; i <= n; ++i)
    {
        // Runs from 1/n to exactly 1, so the last move lands on the end point. Half a second at
        // 1/60 takes 30 moves, 32 frames with press and release.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        Input::PushMouseMove(from + (to - from) * t);
        Frame();
    }
    Input::PushMouseButton(kLeft, false, to);
    Frame();
}
} // namespace engine
