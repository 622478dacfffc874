/*
 * Runs a controller's layers as state machines and writes the resulting clip values to the object.
 * Each Evaluate advances the layers in order, entering states, calling behaviour hooks and picking
 * transitions, and only then samples and applies them all. Runtime data is built on first need and
 * indexed exactly like the controller's layers, states and parameters. Hooks run in the middle of
 * an update and may destroy the object or swap the controller, so a false result travels up from
 * CallHooks and ends the frame without writing.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// An empty state still has a length, so exit times on it mean seconds.
constexpr float EmptyStateLength = 1.0f;
// Absorbs the float sum of frame times: 30 frames of 1/60 s reach 0.5 s.
constexpr double TimeEpsilon = 1e-5;
enum Hook
{
    HookEnter,
    HookUpdate,
    HookExit
};

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Only drops the old runtime; the next call that needs it builds the new one. Clearing the ready
// flag also stops a hook loop that is running when a behaviour calls this.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controller = std::move(controller);
    _behaviours.clear();
    _behavioursMade = false;
    _runtimeReady = false;
}

void Animator::EnsureRuntime()
{
    if (_runtimeReady || !_controller) return;
    // Behaviours are created once per controller, so Rebind and re-enabling keep the same
    // instances along with whatever they have stored.
    if (!_behavioursMade)
    {
        _behaviours.clear();
        for (const auto& layer : _controller->layers)
        {
            auto& perState = _behaviours.emplace_back();
            for (const auto& state : layer.states)
            {
                // States without behaviours get an empty list too, so that
                // _behaviours[layer][state] matches the controller's indices.
                auto& list = perState.emplace_back();
                for (const auto& entry : state.behaviours)
                    if (auto b = StateMachineBehaviour::Create(entry.type))
                    {
                        if (entry.fields) b->Read(*entry.fields);
                        list.push_back(std::move(b));
                    }
            }
        }
        _behavioursMade = true;
    }
    ResetRuntime();
}

void Animator::ResetRuntime()
{
    _values.clear();
    _layers.clear();
    if (!_controller) return;
    // Values are stored in the controller's parameter order, so an index from FindParameter works
    // for both. Triggers start unset whatever their default says.
    for (const auto& p : _controller->parameters)
        _values.push_back({p.defaultFloat, p.defaultInt,
                           p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool});
    for (const auto& l : _controller->layers)
    {
        LayerRun run;
        run.weight = l.weight;
        _layers.push_back(run);
    }
    _runtimeReady = true;
}

void Animator::Rebind()
{
    // Forces parameters, layer weights and states back to their starting values.
    _runtimeReady = false;
    EnsureRuntime();
}

void Animator::OnDisable()
{
    // The reset itself waits for the next EnsureRuntime; until then the getters report the
    // controller's defaults.
    if (!keepStateOnDisable) _runtimeReady = false;
}

// ---- layers and states ----

int Animator::layerCount() const
{
    return _controller ? static_cast<int>(_controller->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const
{
    return layer >= 0 && layer < layerCount() ? _controller->layers[static_cast<size_t>(layer)].name
                                              : std::string{};
}

float Animator::GetLayerWeight(int layer) const
{
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    if (_runtimeReady) return _layers[static_cast<size_t>(layer)].weight;
    return _controller->layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    EnsureRuntime();
    if (layer > 0 && layer < layerCount()) // the base layer always counts fully
        _layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const
{
    return layer >= 0 && layer < layerCount() &&
           _controller->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

// Only records the request: the switch and its hooks happen in the layer's next update, and a
// later Play on the same layer before then replaces it. A negative layer takes the first layer
// that has the state.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    EnsureRuntime();
    for (int l = 0; l < layerCount(); ++l)
    {
        if (layer >= 0 && l != layer) continue;
        const int s = _controller->layers[static_cast<size_t>(l)].FindState(stateName);
        if (s < 0) continue;
        auto& run = _layers[static_cast<size_t>(l)];
        run.pendingState = s;
        run.pendingNormalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
        return;
    }
    Log::Warning("Animator.Play: state '" + std::string(stateName) + "' not found on '" +
                 (gameObject() ? gameObject()->name() : std::string{}) + "'");
}

// Never returns zero, so callers can divide by it. Both indices must be valid.
float Animator::StateLength(int layer, int state) const
{
    const auto& s = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const float len = s.clip ? s.clip->length() : 0.0f;
    return len > 0 ? len : EmptyStateLength;
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const
{
    AnimatorStateInfo info;
    if (state < 0) return info;
    const auto& s = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.name = s.name;
    info.length = StateLength(layer, state);
    // Not wrapped for loops: 3 seconds into a 2 second clip reads 1.5.
    info.normalizedTime = static_cast<float>(time / info.length);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= layerCount()) return {};
    // Before the first update the default state is reported at time 0. During a fade this is the
    // destination, since EnterState switches the state at once.
    if (!_runtimeReady || _layers[static_cast<size_t>(layer)].state < 0)
        return Info(layer, _controller->layers[static_cast<size_t>(layer)].defaultState, 0.0);
    const auto& run = _layers[static_cast<size_t>(layer)];
    return Info(layer, run.state, run.time);
}

bool Animator::IsInTransition(int layer) const
{
    return _runtimeReady && layer >= 0 && layer < layerCount() &&
           _layers[static_cast<size_t>(layer)].fromState >= 0;
}

std::vector<StateMachineBehaviour*> Animator::GetBehaviours(std::string_view stateName, int layer) const
{
    std::vector<StateMachineBehaviour*> out;
    // Builds the behaviours if needed, so callers can reach them before the first update. The
    // animator keeps ownership; SetController destroys them.
    const_cast<Animator*>(this)->EnsureRuntime();
    if (layer < 0 || layer >= layerCount()) return out;
    const int s = _controller->layers[static_cast<size_t>(layer)].FindState(stateName);
    if (s < 0) return out;
    for (const auto& b : _behaviours[static_cast<size_t>(layer)][static_cast<size_t>(s)])
        out.push_back(b.get());
    return out;
}

// ---- the update ----

void Animator::Update()
{
    Evaluate(Time::deltaTime());
}

void Animator::Evaluate(float deltaTime)
{
    EnsureRuntime();
    if (!_controller) return;
    // Held locally because a hook may destroy this animator, after which its members can't be read
    // to find that out.
    const auto life = lifeline();
    for (int l = 0; l < layerCount(); ++l)
        if (!UpdateLayer(l, deltaTime * _speed) || !life->alive) return;
    Apply();
}

// Calls one kind of hook on a state's behaviours in their listed order. False means the animator
// or its runtime is gone, and the caller must return without touching members.
bool Animator::CallHooks(int layer, int state, double time, int hook)
{
    auto& list = _behaviours[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    if (list.empty()) return true;
    // Taken once before the loop, so all behaviours of the state see the same time.
    const AnimatorStateInfo info = Info(layer, state, time);
    const auto life = lifeline();
    for (const auto& b : list)
    {
        if (hook == HookEnter)
            b->OnStateEnter(*this, info, layer);
        else if (hook == HookUpdate)
            b->OnStateUpdate(*this, info, layer);
        else
            b->OnStateExit(*this, info, layer);
        // A hook may destroy the object (or change the controller) under us.
        if (!life->alive || !_runtimeReady) return false;
    }
    return true;
}

// Switches a layer to a state: exit hooks run while the old state is still current, then the layer
// is changed, then enter hooks run. A null `via`, as from Play or the first start, cuts over
// without a fade.
bool Animator::EnterState(int layer, int state, double time, const AnimatorStateTransition* via)
{
    auto& run = _layers[static_cast<size_t>(layer)];
    const int old = run.state;
    const double oldTime = run.time;
    if (old >= 0 && !CallHooks(layer, old, oldTime, HookExit)) return false;
    // Looked up again because the exit hooks may have called back into this animator.
    auto& r = _layers[static_cast<size_t>(layer)];
    if (via && via->duration > 0 && old >= 0)
    {
        // The old state goes on playing from its own time while it fades out.
        r.fromState = old;
        r.fromTime = oldTime;
        r.fade = 0;
        r.fadeDuration = via->duration;
    }
    else
        r.fromState = -1;
    r.state = state;
    r.time = time;
    return CallHooks(layer, state, time, HookEnter);
}

// All conditions must hold, so an empty list passes. One that names an unknown parameter fails,
// which lets UpdateLayer index the parameters of a passed transition unchecked.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const
{
    for (const auto& c : t.conditions)
    {
        const int i = _controller->FindParameter(c.parameter);
        if (i < 0) return false;
        const auto type = _controller->parameters[static_cast<size_t>(i)].type;
        const ParameterValue& v = _values[static_cast<size_t>(i)];
        bool ok = false;
        switch (c.mode)
        {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = type == AnimatorControllerParameterType::Int ? v.i > c.threshold : v.f > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = type == AnimatorControllerParameterType::Int ? v.i < c.threshold : v.f < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Thresholds are floats, so for an Int parameter they are rounded first: 2.6 compares
            // as 3. Float parameters need an exact match.
            ok = type == AnimatorControllerParameterType::Int
                     ? v.i == static_cast<int>(std::lround(c.threshold))
                     : v.f == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = type == AnimatorControllerParameterType::Int
                     ? v.i != static_cast<int>(std::lround(c.threshold))
                     : v.f != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Non-looping states stay past their exit time; looping ones pass it once per loop.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, int layer, double before, double after) const
{
    const auto& state = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(t.source)];
    const double exit = t.exitTime;
    // Times here are in state lengths, not seconds. An exit time of 2.25 therefore lets two full
    // loops go by before the check below can pass.
    if (after + TimeEpsilon < exit) return false;
    if (!state.loop) return true;
    // Compares how many exit points lie behind each time. For exit 0.75, going from 1.7 to 1.8
    // moves floor(0.95) = 0 to floor(1.05) = 1 and passes; 1.8 to 1.9 stays at 1 and does not.
    const double frac = exit - std::floor(exit);
    return std::floor(before - frac + TimeEpsilon) < std::floor(after - frac + TimeEpsilon) ||
           (before + TimeEpsilon < exit);
}

// Advances one layer by a frame: enter a pending or default state, move the clocks, call the
// update hooks, then take at most one transition. False means a hook ended the runtime.
bool Animator::UpdateLayer(int layer, float dt)
{
    const auto& desc = _controller->layers[static_cast<size_t>(layer)];
    bool entered = false;
    auto& run0 = _layers[static_cast<size_t>(layer)];
    if (run0.pendingState >= 0)
    {
        const int s = run0.pendingState;
        // Play gives a fraction of the state, the layer keeps seconds: 0.5 of a 2 second clip
        // starts at 1.
        const double t = run0.pendingNormalizedTime * StateLength(layer, s);
        // Cleared before the hooks run, so a Play called from one of them is kept for the next
        // update.
        run0.pendingState = -1;
        if (!EnterState(layer, s, t, nullptr)) return false;
        entered = true;
    }
    else if (run0.state < 0)
    {
        if (!EnterState(layer, desc.defaultState, 0.0, nullptr)) return false;
        entered = true;
    }

    auto& run = _layers[static_cast<size_t>(layer)];
    const auto& state = desc.states[static_cast<size_t>(run.state)];
    const double len = StateLength(layer, run.state);
    // Positions before and after this step, in state lengths, let ExitTimeReached see which exit
    // points were crossed. Negative speeds stop at the start of the state.
    const double before = run.time / len;
    run.time = std::max(0.0, run.time + static_cast<double>(dt) * state.speed);
    const double after = run.time / len;
    if (run.fromState >= 0)
    {
        run.fromTime =
            std::max(0.0, run.fromTime + static_cast<double>(dt) *
                                             desc.states[static_cast<size_t>(run.fromState)].speed);
        // The fade runs on the animator's time alone; the speeds of the two states don't stretch
        // it.
        run.fade += dt;
        if (run.fade >= run.fadeDuration) run.fromState = -1;
    }
    // A state entered in this frame has just had its enter hook, so its update hooks start with
    // the next frame.
    if (!entered && !CallHooks(layer, run.state, run.time, HookUpdate)) return false;

    auto& r = _layers[static_cast<size_t>(layer)];
    // A running fade is never interrupted by another transition, and a Play requested by a hook
    // takes precedence over the transitions.
    if (r.fromState >= 0 || r.pendingState >= 0) return true;
    for (const auto& t : desc.transitions)
    {
        if (t.source == AnimatorStateTransition::AnyState)
        {
            // Without this an any-state transition whose conditions stay true would restart its
            // own destination again and again.
            if (!t.canTransitionToSelf && t.destination == r.state) continue;
        }
        else if (t.source != r.state)
            continue;
        // AnyState stands for no single state whose length could be measured, so such a transition
        // is passed over when it asks for an exit time.
        if (t.hasExitTime &&
            (t.source == AnimatorStateTransition::AnyState || !ExitTimeReached(t, layer, before, after)))
            continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only by the transition that is taken; those checked and rejected
        // above leave them set.
        for (const auto& c : t.conditions)
        {
            const int i = _controller->FindParameter(c.parameter);
            if (_controller->parameters[static_cast<size_t>(i)].type ==
                AnimatorControllerParameterType::Trigger)
                _values[static_cast<size_t>(i)].b = false;
        }
        // The first match in list order wins. The offset is a fraction of the destination: 0.25 of
        // a 2 second state starts it at 0.5 seconds.
        return EnterState(layer, t.destination, t.offset * StateLength(layer, t.destination), &t);
    }
    return true;
}

// ---- writing the values ----

void Animator::SampleLayer(int layer, std::vector<AnimatedValue>& out)
{
    // Sample appends, so the reused buffer has to be emptied first.
    out.clear();
    const auto& desc = _controller->layers[static_cast<size_t>(layer)];
    const auto& run = _layers[static_cast<size_t>(layer)];
    GameObject& root = *gameObject();
    const auto& state = desc.states[static_cast<size_t>(run.state)];
    if (state.clip) state.clip->Sample(root, state.clip->LocalTime(run.time, state.loop), out);
    if (run.fromState < 0 || run.fadeDuration <= 0) return;
    const auto& from = desc.states[static_cast<size_t>(run.fromState)];
    _scratchB.clear();
    if (from.clip) from.clip->Sample(root, from.clip->LocalTime(run.fromTime, from.loop), _scratchB);
    // Share of the destination: 0.25 between a source value of 10 and a destination value of 20
    // gives 12.5.
    const float w = std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f);
    // Destination values fade in from the source's (or the current value when the source leaves it alone);
    // values only the source sets keep playing until the fade ends.
    for (auto& v : out)
    {
        float base = 0;
        auto it = std::find_if(_scratchB.begin(), _scratchB.end(),
                               [&](const AnimatedValue& s)
                               { return s.target == v.target && s.binding == v.binding; });
        if (it != _scratchB.end())
        {
            base = it->value;
            // Clearing the binding marks the entry as used, so the loop at the end adds only
            // values that the destination doesn't set.
            it->binding = nullptr; // matched
        }
        else if (!v.binding->get(*v.target, base))
            continue;
        // Discrete values take the destination's setting from the start of the fade.
        if (!v.binding->discrete) v.value = base + (v.value - base) * w;
    }
    for (const auto& s : _scratchB)
        if (s.binding) out.push_back(s);
}

void Animator::Apply()
{
    GameObject* go = gameObject();
    if (!go) return;
    for (int l = 0; l < layerCount(); ++l)
    {
        const auto& run = _layers[static_cast<size_t>(l)];
        if (run.state < 0) continue;
        // The base layer ignores its stored weight, in line with SetLayerWeight refusing to change
        // it.
        const float weight = l == 0 ? 1.0f : run.weight;
        if (weight <= 0) continue;
        SampleLayer(l, _scratchA);
        for (const auto& v : _scratchA)
        {
            // Targets were collected before any of this layer's writes, so each is checked again
            // just before use.
            if (!Alive(v.target)) continue;
            float value = v.value;
            if (weight < 1)
            {
                // The current value already holds what the lower layers wrote, so layers stack in
                // order: 10 from the base and 30 at weight 0.25 give 15. Discrete values switch
                // over at half weight.
                float current = 0;
                if (!v.binding->get(*v.target, current)) continue;
                value = v.binding->discrete ? (weight >= 0.5f ? value : current)
                                            : current + (value - current) * weight;
            }
            // Full weight writes without reading, replacing what the lower layers set.
            v.binding->set(*v.target, value);
        }
    }
}

void Animator::DumpState(nlohmann::json& state) const
{
    state["speed"] = _speed;
    auto& layers = state["layers"] = nlohmann::json::array();
    for (int l = 0; l < layerCount(); ++l)
    {
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
        layers.push_back({{"name", GetLayerName(l)},
                          {"state", info.name},
                          {"normalizedTime", info.normalizedTime},
                          {"inTransition", IsInTransition(l)}});
    }
    auto& params = state["parameters"] = nlohmann::json::object();
    for (size_t i = 0; i < parameters().size(); ++i)
    {
        const auto& p = parameters()[i];
        // Before the runtime exists the defaults are shown, by the same trigger rule as
        // ResetRuntime, so that dumping doesn't start the animator.
        const ParameterValue v =
            _runtimeReady
                ? _values[i]
                : ParameterValue{p.defaultFloat, p.defaultInt,
                                 p.type != AnimatorControllerParameterType::Trigger && p.defaultBool};
        switch (p.type)
        {
        case AnimatorControllerParameterType::Float:
            params[p.name] = v.f;
            break;
        case AnimatorControllerParameterType::Int:
            params[p.name] = v.i;
            break;
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            params[p.name] = v.b;
            break;
        }
    }
}
} // namespace engine
