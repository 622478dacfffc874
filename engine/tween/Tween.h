#pragma once
// Tweens: values that change over time, driven by the frame loop's Tweens phase.
//
//   Tween::Move(transform, {1, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f, owner);
//   auto seq = Sequence::Create();
//   seq.Append(Tween::Scale(tr, 1.2f, 0.3f)).Append(Tween::Scale(tr, 1.0f, 0.3f)).SetLoops(-1);
//   TweenManager::Kill(tr);              // stop every tween of a target (Kill(tr, true) completes them)
//
// - A tween starts on the next Tweens phase (after its delay); its start value is read then, so options
//   set in the creating statement always apply. Inside a sequence the start value is read when the
//   sequence gets there.
// - The handle is shared: it stays safe after the tween ended (IsActive() false, every setter a no-op).
// - A target is weak: once it is destroyed the tween ends silently (no callback). Transform shortcuts take
//   the transform as target. Setters are only ever called while the target lives.
// - Loops: count (-1 = endless) and a LoopType. Endless loops inside a sequence run once.
// - Callbacks: OnStart (after the delay, once), OnUpdate (every step), OnStepComplete (every loop),
//   OnComplete (at the end), OnKill (whenever it ends, completed or killed, but not when its target died).
// - Ease defaults to OutQuad for tweens (Tween::SetDefaultEase) and Linear for sequences.
// - Punch: an oscillation around the start value that returns exactly to it; vibrato = oscillations,
//   elasticity in [0, 1] = how far it swings back past the start. Shake: random offsets, `vibrato` per second
//   (at least two), strength per axis (a float strength shakes in the XY plane), randomness in degrees,
//   snapping to whole units, fading out; it ends exactly at the start value. Both run linearly unless
//   SetEase.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/ShakeRandomness.h"
#include <functional>
#include <memory>

namespace engine
{
class Object;
class Transform;
class TweenCore;

class Tween
{
public:
    using Callback = std::function<void()>;
    template <class T> using Getter = std::function<T()>;
    template <class T> using Setter = std::function<void(T)>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    // --- Generic: any of float, int, Vector2, Vector3, Color, Quaternion (slerp) -------------------------
    template <class T>
    static Tween To(Getter<T> getter, Setter<T> setter, T endValue, float duration, Object* target = nullptr);
    // A value from `from` to `to`, reported to `onValue` every step (no target unless SetTarget).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
    template <class T> static Tween Value(T from, T to, float duration, std::function<void(T)> onValue);
    // Punch and shake of any vector value (e.g. a UI rectangle's anchored position).
    static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f, Object* target = nullptr);
    static Tween Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f, Object* target = nullptr);
    static Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength,
                       int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                       ShakeRandomness mode = ShakeRandomness::Full, Object* target = nullptr);
    static Tween Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                       int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                       ShakeRandomness mode = ShakeRandomness::Full, Object* target = nullptr);

    // --- Transform shortcuts (target = the transform) ----------------------------------------------------
    static Tween Move(Transform* t, Vector3 world, float duration);
    static Tween MoveX(Transform* t, float x, float duration);
    static Tween MoveY(Transform* t, float y, float duration);
    static Tween MoveZ(Transform* t, float z, float duration);
    static Tween LocalMove(Transform* t, Vector3 local, float duration);
    static Tween LocalMoveX(Transform* t, float x, float duration);
    static Tween LocalMoveY(Transform* t, float y, float duration);
    static Tween LocalMoveZ(Transform* t, float z, float duration);
    static Tween Rotate(Transform* t, Vector3 worldEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform* t, Vector3 localEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween Scale(Transform* t, Vector3 scale, float duration);
    static Tween ScaleX(Transform* t, float x, float duration);
    static Tween ScaleY(Transform* t, float y, float duration);
    // Local scale / local position.
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    // Local Euler angles; a float strength shakes around z.
    static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);

    // --- Options (chainable; no-ops on a tween that has ended) -------------------------------------------
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart); // -1 = endless
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the given end value to the current one (the value jumps there at once).
    Tween& From();
    // Runs on unscaled real time (ignores Time::timeScale).
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetTarget(Object* target);
    Tween& SetId(int id);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    // --- Control -----------------------------------------------------------------------------------------
    // Ends the tween; with `complete` it first jumps to its end values and fires OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // --- State -------------------------------------------------------------------------------------------
    bool IsActive() const;  // not ended
    bool IsPlaying() const; // active and not paused (a tween in its delay is playing)
    bool IsComplete() const;
    float Duration() const; // one loop, without the delay
    float Elapsed() const;  // since the delay ended, over all loops
    int CompletedLoops() const;
    int id() const;
    Object* target() const; // none once the target is destroyed
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return _core == o._core; }

    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    const std::shared_ptr<TweenCore>& core() const { return _core; }

protected:
    // The core when it can still be changed.
    TweenCore* Live() const;
    std::shared_ptr<TweenCore> _core;
};
} // namespace engine
