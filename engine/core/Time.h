#pragma once
#include <cstdint>

namespace engine
{
// Game time, advanced by the frame loop. `time` and `deltaTime` are scaled by `timeScale`.
class Time
{
public:
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return _frameCount; }
    // True while FixedUpdate hooks and physics steps run.
    static bool inFixedTimeStep() { return _inFixedStep; }

    static void Reset();

private:
    friend class FrameLoop;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};
} // namespace engine
