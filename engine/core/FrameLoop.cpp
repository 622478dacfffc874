/*
 * Advances the game clock and runs the active scene, routines, delayed calls and registered
 * systems in a fixed order. Step does one frame; the other stepping methods repeat it. Leftover
 * fixed time is carried between frames in _accumulator, and the systems of a phase are listed on
 * first use and kept in _runs until the set changes.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/DelayedCall.h"
#include "engine/routine/RoutineRunner.h"
#include <algorithm>

namespace engine
{
void Time::Reset()
{
    _time = _unscaledTime = 0;
    _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1;
    _frameCount = 0;
    _inFixedStep = false;
}

FrameLoop& FrameLoop::Instance()
{
    static FrameLoop loop;
    [[maybe_unused]] static const bool registered = GlobalState::Register("frame loop", [] { loop.Reset(); });
    return loop;
}

int FrameLoop::AddSystem(Phase phase, System system)
{
    _systems.push_back({_nextId, phase, std::move(system)});
    // Drops the cached lists; a phase now running keeps its own alive and finishes with the old
    // set.
    _runs = {};
    return _nextId++;
}

void FrameLoop::RemoveSystem(int id)
{
    // Ids are not handed out again, even after Reset, so a stale id removes nothing.
    if (std::erase_if(_systems, [&](const Entry& e) { return e.id == id; }) > 0) _runs = {};
}

void FrameLoop::RunPhase(Phase phase)
{
    auto& listed = _runs[static_cast<size_t>(phase)];
    if (!listed)
    {
        // Holds copies of the functions, so a system that removes itself is not destroyed while it
        // runs.
        auto list = std::make_shared<std::vector<System>>();
        for (const auto& e : _systems)
            if (e.phase == phase) list->push_back(e.system);
        listed = std::move(list);
    }
    // Held: a system may add or remove systems, which drops the listed runs.
    const std::shared_ptr<const std::vector<System>> run = listed;
    for (const System& s : *run)
        s();
}

void FrameLoop::Step(float dt)
{
    if (dt < 0) dt = 0;
    // Long stalls (a debugger, a dragged window) must not become a burst of catch-up steps.
    const float maxDelta = 1.0f / 3.0f;
    // At time scale 1 this caps a frame at about 17 fixed steps of 0.02 s.
    const float clamped = std::min(dt, maxDelta);
    Time::_unscaledDeltaTime = clamped;
    Time::_deltaTime = clamped * Time::_timeScale;
    Time::_unscaledTime += clamped;
    const double frameStart = Time::_time;
    const double frameEnd = frameStart + Time::_deltaTime;

    RunPhase(Phase::Input);

    Scene* scene = Scene::Active();
    // Scaled time is added, so a time scale of 0 runs no new fixed steps. At 1/60 s a frame, the
    // first adds 0.0167 and runs none; the second reaches 0.0333, runs one and leaves 0.0133.
    _accumulator += Time::_deltaTime;
    const double fixed = Time::_fixedDeltaTime;
    // The small tolerance lets a sum that rounding left just short of a step still count.
    while (_accumulator + 1e-9 >= fixed)
    {
        _accumulator -= fixed;
        Time::_inFixedStep = true;
        // Fixed steps see the time of their own step.
        Time::_time = std::min(Time::_time + fixed, frameEnd);
        if (scene) scene->RunFixedUpdate();
        RunPhase(Phase::Physics);
        RoutineRunner::StepFixed();
        Time::_inFixedStep = false;
    }
    // The steps can stop short of the frame's end: a 0.05 s frame from 0 steps at 0.02 and 0.04,
    // and Update then sees 0.05.
    Time::_time = frameEnd;

    if (scene) scene->RunUpdate();
    RoutineRunner::StepFrame();
    DelayedCall::Step();
    RunPhase(Phase::Tweens);
    if (scene) scene->RunLateUpdate();
    RunPhase(Phase::Layout);
    RunPhase(Phase::Draw);
    RunPhase(Phase::EndOfFrame);
    if (scene) scene->FlushDestroyed();
    ++Time::_frameCount;
    ++_serial;
}

void FrameLoop::StepFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void FrameLoop::StepSeconds(float seconds, float dt)
{
    // The margin keeps rounding from costing an extra frame. This is scaled time: at time scale
    // 0.5, one second takes about 120 frames of 1/60 s.
    const double end = Time::time() + seconds - 1e-6;
    while (Time::time() < end)
        Step(dt);
}

void FrameLoop::Reset()
{
    // Moves on rather than back to 1, so a cache keyed on the old serial cannot match after the
    // reset.
    ++_serial;
    _systems.clear();
    _runs = {};
    _accumulator = 0;
    _targetFrameRate = 60;
    Time::Reset();
    RoutineRunner::Clear();
    DelayedCall::KillAll();
}
} // namespace engine
