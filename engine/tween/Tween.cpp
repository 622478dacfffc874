/*
 * Builds the cores behind tween handles and forwards handle calls to them. The factories check
 * their functions, wrap them in a ValueTween or OffsetTween core and pass that to Launch, which
 * registers it and returns the handle. Copies of a handle share one core, so an option set through
 * one copy holds for the others. Setters and controls go through Live and do nothing once the core
 * is killed, while the state getters read the core directly and still answer after the end.
 */
#include "engine/tween/Tween.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine
{
namespace
{
Ease g_defaultEase = Ease::OutQuad;
[[maybe_unused]] const bool g_registered =
    GlobalState::Register("default ease", [] { g_defaultEase = Ease::OutQuad; });

// The test also turns a NaN duration into 0, which the core runs as one instant loop. The manager
// shares ownership with the handle, so dropping the handle does not stop the tween.
Tween Launch(std::shared_ptr<TweenCore> core, float duration, Object* target)
{
    core->duration = duration > 0 ? duration : 0;
    core->SetTarget(target);
    TweenManager::Register(core);
    return Tween(std::move(core));
}

// Together with Narrow this lets a two-component value run on the Vector3 core: z goes in as 0 and
// is dropped on the way out.
std::function<Vector3()> Widen(Tween::Getter<Vector2> g)
{
    return [g = std::move(g)]
    {
        const Vector2 v = g();
        return Vector3{v.x, v.y, 0};
    };
}

std::function<void(Vector3)> Narrow(Tween::Setter<Vector2> s)
{
    return [s = std::move(s)](Vector3 v) { s(Vector2{v.x, v.y}); };
}
} // namespace

template <class T>
Tween Tween::To(Getter<T> getter, Setter<T> setter, T endValue, float duration, Object* target)
{
    if (!getter || !setter)
    {
        Log::Warning("Tween: a value tween needs a getter and a setter");
        return {};
    }
    return Launch(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue), duration,
                  target);
}

// The start is the captured from, not a live value. There is no target whose death could end the
// tween, so whatever onValue refers to must outlive it unless SetTarget is called.
template <class T> Tween Tween::Value(T from, T to, float duration, std::function<void(T)> onValue)
{
    // To refuses an empty setter; with this no-op the tween still runs for its timing and
    // callbacks.
    if (!onValue) onValue = [](T) {};
    return To<T>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

// The templates are defined in this source file, so each supported value type needs an explicit
// instantiation; another type would fail at link time.
#define TESSEL_TWEEN_TYPE(T)                                                                                 \
    template Tween Tween::To<T>(Getter<T>, Setter<T>, T, float, Object*);                                    \
    template Tween Tween::Value<T>(T, T, float, std::function<void(T)>);
TESSEL_TWEEN_TYPE(float)
TESSEL_TWEEN_TYPE(int)
TESSEL_TWEEN_TYPE(Vector2)
TESSEL_TWEEN_TYPE(Vector3)
TESSEL_TWEEN_TYPE(Color)
TESSEL_TWEEN_TYPE(Quaternion)
#undef TESSEL_TWEEN_TYPE

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    return Value<float>(from, to, duration, std::move(onValue));
}

Tween Tween::Int(int from, int to, float duration, std::function<void(int)> onValue)
{
    return Value<int>(from, to, duration, std::move(onValue));
}

Tween Tween::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato,
                   float elasticity, Object* target)
{
    if (!getter || !setter)
    {
        Log::Warning("Tween: a punch needs a getter and a setter");
        return {};
    }
    auto core = std::make_shared<OffsetTween>(std::move(getter), std::move(setter),
                                              OffsetTween::Punch{punch, vibrato, elasticity}, false);
    return Launch(std::move(core), duration, target);
}

Tween Tween::Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration, int vibrato,
                   float elasticity, Object* target)
{
    // Must be tested before wrapping: Widen and Narrow return non-empty functions even around
    // empty ones, so the Vector3 overload would accept them and the first call would throw.
    // Passing empty functions on yields its warning and empty handle.
    if (!getter || !setter) return Punch(Getter<Vector3>{}, Setter<Vector3>{}, Vector3{}, duration);
    return Punch(Widen(std::move(getter)), Narrow(std::move(setter)), Vector3{punch.x, punch.y, 0}, duration,
                 vibrato, elasticity, target);
}

Tween Tween::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength,
                   int vibrato, float randomness, bool snapping, bool fadeOut, ShakeRandomness mode,
                   Object* target)
{
    if (!getter || !setter)
    {
        Log::Warning("Tween: a shake needs a getter and a setter");
        return {};
    }
    auto core = std::make_shared<OffsetTween>(
        std::move(getter), std::move(setter),
        OffsetTween::Shake{strength, vibrato, randomness, fadeOut, mode}, snapping);
    return Launch(std::move(core), duration, target);
}

Tween Tween::Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                   int vibrato, float randomness, bool snapping, bool fadeOut, ShakeRandomness mode,
                   Object* target)
{
    if (!getter || !setter) return Shake(Getter<Vector3>{}, Setter<Vector3>{}, duration, Vector3{});
    return Shake(Widen(std::move(getter)), Narrow(std::move(setter)), duration,
                 Vector3{strength.x, strength.y, 0}, vibrato, randomness, snapping, fadeOut, mode, target);
}

// --- Options -----------------------------------------------------------------------------------------------

TweenCore* Tween::Live() const
{
    // Ignores the target: between its death and the next Step, setters still write to the core.
    // IsActive checks both.
    return _core && !_core->killed ? _core.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto* c = Live()) c->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    if (auto* c = Live())
    {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Step compares with the delay on each call, so raising it holds a running root tween again:
    // going from 0 to 0.5 mid-run waits half a second.
    if (auto* c = Live()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto* c = Live())
    {
        // -5 becomes -1 and 0 becomes 1, since a count of 0 would make the full duration 0.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto* c = Live()) c->relative = relative;
    return *this;
}

Tween& Tween::From()
{
    if (auto* c = Live(); c && !c->started)
    {
        // The flag has to be set before Startup, which calls ReadStart only once; the later
        // Startup in Step then does nothing. Options that ReadStart depends on must therefore be
        // set before From.
        c->from = true;
        c->Startup();
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    if (auto* c = Live()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (auto* c = Live()) c->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(int id)
{
    if (auto* c = Live()) c->id = id;
    return *this;
}

Tween& Tween::OnStart(Callback callback)
{
    if (auto* c = Live()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    if (auto* c = Live()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback)
{
    if (auto* c = Live()) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    if (auto* c = Live()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback)
{
    if (auto* c = Live()) c->onKill = std::move(callback);
    return *this;
}

// --- Control and state -------------------------------------------------------------------------------------

void Tween::Kill(bool complete)
{
    if (auto* c = Live()) TweenManager::KillTween(*c, complete);
}

void Tween::Pause()
{
    // Step returns before counting the delay, so a pause holds the delay too.
    if (auto* c = Live()) c->paused = true;
}

void Tween::Play()
{
    if (auto* c = Live()) c->paused = false;
}

bool Tween::IsActive() const
{
    return Live() != nullptr && !_core->TargetDead();
}
bool Tween::IsPlaying() const
{
    return IsActive() && !_core->paused;
}
bool Tween::IsComplete() const
{
    return _core && _core->completed;
}
float Tween::Duration() const
{
    return _core ? _core->duration : 0.0f;
}
float Tween::Elapsed() const
{
    return _core ? static_cast<float>(_core->elapsed) : 0.0f;
}
int Tween::CompletedLoops() const
{
    return _core ? _core->completedLoops : 0;
}
int Tween::id() const
{
    return _core ? _core->id : 0;
}
Object* Tween::target() const
{
    return _core ? _core->target() : nullptr;
}

void Tween::SetDefaultEase(Ease ease)
{
    // Eased replaces Unset with this default, so Unset itself must not be stored. The lookup
    // happens at each evaluation, so running tweens without their own ease change curve too.
    g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}
Ease Tween::DefaultEase()
{
    return g_defaultEase;
}
} // namespace engine
