#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Scene;

// One frame, in this order:
// input snapshot → fixed steps (FixedUpdate, then physics; 0.02 s each) → Start / Update → routines →
// tweens → LateUpdate → layout → draw → deferred destruction.
// Modules above the core add their work to a phase; the app shell and tests call Step.
class FrameLoop
{
public:
    enum class Phase
    {
        Input,
        Physics, // after each FixedUpdate pass
        Tweens,  // after Update and routines
        Layout,  // after LateUpdate
        Draw,
        EndOfFrame,
    };
    using System = std::function<void()>;

    static FrameLoop& Instance();

    // Returns an id for RemoveSystem. Systems of a phase run in the order added. A system may add or remove
    // systems: the change counts from the next run of the phase.
    int AddSystem(Phase phase, System system);
    void RemoveSystem(int id);

    // Runs one frame of `dt` real seconds on the active scene.
    void Step(float dt);
    // Runs `frames` frames of `dt` seconds each (deterministic tests).
    void StepFrames(int frames, float dt);
    // Runs frames of `dt` until at least `seconds` of game time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // The wanted frame rate; the window paces itself to it. 60 unless the game asks otherwise.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Forgets time and systems: a clean slate between tests.
    void Reset();

    // Counts frames and resets and never goes back, unlike Time::frameCount(): a key for per-frame caches
    // that must not survive into another run of the loop.
    uint64_t serial() const { return _serial; }

private:
    void RunPhase(Phase phase);
    struct Entry
    {
        int id;
        Phase phase;
        System system;
    };
    std::vector<Entry> _systems;
    // Each phase's systems, listed again only after a change; a run holds its own list, so systems may
    // change it under the run.
    std::array<std::shared_ptr<const std::vector<System>>, static_cast<size_t>(Phase::EndOfFrame) + 1> _runs;
    int _nextId = 1;
    double _accumulator = 0;
    uint64_t _serial = 1;
    static inline int _targetFrameRate = 60;
};
} // namespace engine
