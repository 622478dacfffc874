/*
 * Turns a JSON description into an animator controller: parameters first, then each layer with its
 * states, default state and transitions. Names are resolved to indices while reading, so a section
 * can only refer to what was read before it. Structural faults travel back as false through a
 * shared Reader that holds the message; Parse then empties the controller, and FromJson or Read
 * turns the message into a logged error or an exception. Clips named by path go through a resolver
 * given by the caller, else a process-wide one, else the asset database.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace engine
{
namespace
{
// Holds the process-wide resolver as a function-local static, so it is built on first use and does
// not depend on the initialisation order of other files. The reference returned is to the stored
// object itself, which is how SetDefaultClipResolver replaces it.
AnimatorController::ClipResolver& DefaultResolver()
{
    static AnimatorController::ClipResolver resolver;
    // Initialising this static performs the registration once, on the first call. The callback
    // empties the resolver, which puts ResolveClip back on the asset database; it needs no capture
    // because `resolver` is static.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("clip resolver", [] { resolver = {}; });
    return resolver;
}

std::optional<AnimatorControllerParameterType> ParseParameterType(const std::string& s)
{
    if (s == "trigger") return AnimatorControllerParameterType::Trigger;
    if (s == "bool") return AnimatorControllerParameterType::Bool;
    if (s == "int") return AnimatorControllerParameterType::Int;
    if (s == "float") return AnimatorControllerParameterType::Float;
    return std::nullopt;
}

// Matching is exact and case-sensitive; nullopt lets the caller report the fault with the
// parameter's name in it.
std::optional<AnimatorConditionMode> ParseConditionMode(const std::string& s)
{
    if (s == "if") return AnimatorConditionMode::If;
    if (s == "ifNot") return AnimatorConditionMode::IfNot;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "notEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

} // namespace

// Reading stops at the first fault; the message names the controller.
struct AnimatorController::Reader
{
    // Must stay the first field: Parse builds the reader as Reader r{name()}, which fills the
    // fields in declaration order.
    std::string controller;
    bool ok = true;

    std::string error;

    // Returns false in every case so that a reading function can report and leave in one
    // statement. Only the first call stores a message; a later one cannot overwrite the original
    // cause.
    bool Fail(const std::string& what)
    {
        if (ok) error = "Animator controller '" + controller + "': " + what;
        ok = false;
        return false;
    }
};

namespace
{
using Reader = AnimatorController::Reader;

// Appends to c.parameters in file order. A missing list is fine and leaves the controller without
// parameters.
bool ReadParameters(Reader& r, const nlohmann::json& json, AnimatorController& c)
{
    if (!json.contains("parameters")) return true;
    if (!json["parameters"].is_array()) return r.Fail("parameters must be a list");
    for (const auto& jp : json["parameters"])
    {
        // The order of these tests matters: contains must come before operator[], because indexing
        // a const json object with a missing key is undefined in nlohmann::json.
        if (!jp.is_object() || !jp.contains("name") || !jp["name"].is_string())
            return r.Fail("a parameter needs a name");
        AnimatorControllerParameter p;
        p.name = jp["name"].get<std::string>();
        const auto type = ParseParameterType(jp.value("type", std::string("trigger")));
        if (!type) return r.Fail("parameter '" + p.name + "' has an unknown type");
        p.type = *type;
        if (jp.contains("default"))
        {
            const auto& d = jp["default"];
            if (d.is_boolean())
                p.defaultBool = d.get<bool>();
            else if (d.is_number())
            {
                // A number fills all three defaults whatever the declared type, so 2.5 gives float
                // 2.5, int 2 (truncated) and bool true. A bool default above sets only
                // defaultBool.
                p.defaultFloat = d.get<float>();
                p.defaultInt = d.get<int>();
                p.defaultBool = p.defaultFloat != 0;
            }
            else
                return r.Fail("parameter '" + p.name + "' has a default that is not a number or bool");
        }
        // Conditions find parameters by name and FindParameter returns the first match, so a
        // second one of the same name could never be reached.
        if (c.FindParameter(p.name) >= 0) return r.Fail("parameter '" + p.name + "' is declared twice");
        c.parameters.push_back(std::move(p));
    }
    return true;
}

// Fills `state` from one JSON entry. A clip path that resolves to nothing only warns and leaves
// the state without a clip, while a malformed inline clip fails the whole load.
bool ReadState(Reader& r, const nlohmann::json& js, const AnimatorController::ClipResolver& resolve,
               AnimatorState& state)
{
    if (!js.is_object() || !js.contains("name") || !js["name"].is_string())
        return r.Fail("a state needs a name");
    state.name = js["name"].get<std::string>();
    state.speed = js.value("speed", 1.0f);
    if (js.contains("clip"))
    {
        const auto& jc = js["clip"];
        if (jc.is_string())
        {
            const std::string path = jc.get<std::string>();
            // An empty `resolve` means the caller gave none, so the process-wide lookup is used. A
            // given resolver has the last word: when it returns null, the default is not tried.
            state.clip = resolve ? resolve(path) : AnimatorController::ResolveClip(path);
            if (!state.clip)
                Log::Warning("Animator controller '" + r.controller + "': clip '" + path + "' of state '" +
                             state.name + "' not found; the state is empty");
        }
        else if (jc.is_object())
        {
            auto clip = std::make_shared<AnimationClip>(state.name);
            std::string why;
            if (!clip->Parse(jc, why))
                return r.Fail("state '" + state.name + "' has a malformed clip (" + why + ")");
            state.clip = std::move(clip);
        }
        else if (!jc.is_null())
            return r.Fail("state '" + state.name + "': clip must be a path or an object");
    }
    // Has to follow the clip, whose own loop flag is the fallback. An explicit "loop" overrides it
    // for this state alone; without a clip the fallback is false.
    state.loop = js.value("loop", state.clip ? state.clip->loop() : false);
    if (js.contains("behaviours"))
    {
        if (!js["behaviours"].is_array())
            return r.Fail("state '" + state.name + "': behaviours must be a list");
        for (const auto& jb : js["behaviours"])
        {
            // A plain string is a type without settings, hence the null pointer. The object form
            // keeps a copy of the entire entry, "type" included, so it outlives the parsed
            // document.
            if (jb.is_string())
                state.behaviours.push_back({jb.get<std::string>(), nullptr});
            else if (jb.is_object() && jb.contains("type") && jb["type"].is_string())
                state.behaviours.push_back(
                    {jb["type"].get<std::string>(), std::make_shared<nlohmann::json>(jb)});
            else
                return r.Fail("state '" + state.name + "': a behaviour needs a type");
        }
    }
    return true;
}

// Needs c.parameters to be complete, since the parameter's type decides which modes are accepted.
bool ReadCondition(Reader& r, const nlohmann::json& jc, const AnimatorController& c, AnimatorCondition& cond)
{
    if (!jc.is_object() || !jc.contains("parameter") || !jc["parameter"].is_string())
        return r.Fail("a condition needs a parameter");
    cond.parameter = jc["parameter"].get<std::string>();
    const int p = c.FindParameter(cond.parameter);
    if (p < 0) return r.Fail("condition on unknown parameter '" + cond.parameter + "'");
    const auto type = c.parameters[static_cast<size_t>(p)].type;
    const auto mode = ParseConditionMode(jc.value("mode", std::string("if")));
    if (!mode) return r.Fail("condition on '" + cond.parameter + "' has an unknown mode");
    cond.mode = *mode;
    const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
    const bool flagType =
        type == AnimatorControllerParameterType::Trigger || type == AnimatorControllerParameterType::Bool;
    // Flag modes go with trigger and bool, comparing modes with int and float. "greater" on a bool
    // fails the first test (false != true). "ifNot" on a trigger passes it, as both sides are
    // true, and is refused by the second: a trigger accepts only "if".
    if (flagMode != flagType ||
        (type == AnimatorControllerParameterType::Trigger && cond.mode != AnimatorConditionMode::If))
        return r.Fail("condition mode does not fit parameter '" + cond.parameter + "'");
    cond.threshold = jc.value("threshold", 0.0f);
    return true;
}

// Needs the layer's states to be complete, because both ends are stored as indices into
// layer.states. Replaces layer.transitions only once the whole list has been read.
bool ReadTransitions(Reader& r, const nlohmann::json& jl, const AnimatorController& c,
                     AnimatorControllerLayer& layer)
{
    if (!jl.contains("transitions")) return true;
    if (!jl["transitions"].is_array()) return r.Fail("transitions must be a list");
    std::vector<AnimatorStateTransition> fromAny, fromStates;
    for (const auto& jt : jl["transitions"])
    {
        if (!jt.is_object() || !jt.contains("from") || !jt["from"].is_string() || !jt.contains("to") ||
            !jt["to"].is_string())
            return r.Fail("a transition needs from and to");
        AnimatorStateTransition t;
        const std::string from = jt["from"].get<std::string>(), to = jt["to"].get<std::string>();
        // The reserved name is tested before the state lookup, so a state with that same name
        // could not be used as a source. As a destination it has no special meaning and is looked
        // up like other names.
        if (from == AnimatorController::AnyStateName)
            t.source = AnimatorStateTransition::AnyState;
        else if ((t.source = layer.FindState(from)) < 0)
            return r.Fail("transition from unknown state '" + from + "'");
        if ((t.destination = layer.FindState(to)) < 0)
            return r.Fail("transition to unknown state '" + to + "'");
        t.hasExitTime = jt.value("hasExitTime", false);
        t.exitTime = jt.value("exitTime", 1.0f);
        // A negative duration becomes 0.
        t.duration = std::max(0.0f, jt.value("duration", 0.0f));
        t.offset = jt.value("offset", 0.0f);
        t.canTransitionToSelf = jt.value("canTransitionToSelf", true);
        if (jt.contains("conditions"))
        {
            if (!jt["conditions"].is_array()) return r.Fail("conditions must be a list");
            for (const auto& jc : jt["conditions"])
            {
                AnimatorCondition cond;
                if (!ReadCondition(r, jc, c, cond)) return false;
                t.conditions.push_back(std::move(cond));
            }
        }
        // Skipped with a warning instead of failing the load; the remaining transitions are still
        // read.
        if (t.conditions.empty() && !t.hasExitTime)
        {
            Log::Warning("Animator controller '" + r.controller + "': transition " + from + " -> " + to +
                         " has neither conditions nor an exit time and never fires");
            continue;
        }
        (t.source == AnimatorStateTransition::AnyState ? fromAny : fromStates).push_back(std::move(t));
    }
    // Any-state transitions go in front, with file order kept inside both groups. A file listing A
    // -> B, any -> C, B -> A is stored as any -> C, A -> B, B -> A.
    layer.transitions = std::move(fromAny);
    layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
    return true;
}
} // namespace

int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns -1 when nothing matches. Loading does not refuse repeated layer names, so with
// duplicates the lowest index wins.
int AnimatorController::FindLayer(std::string_view name) const
{
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null after logging when the description is rejected, so callers must check the result.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 std::string_view name,
                                                                 const ClipResolver& resolveClip)
{
    auto c = std::make_shared<AnimatorController>(std::string(name));
    std::string error;
    if (!c->Parse(json, error, resolveClip))
    {
        Log::Error(error);
        return nullptr;
    }
    return c;
}

// Reports failure by throwing, unlike FromJson, and passes an empty resolver so that clip paths
// use the process-wide lookup.
void AnimatorController::Read(const nlohmann::json& json)
{
    std::string error;
    if (!Parse(json, error, {})) throw std::runtime_error(error);
}

// Earlier contents are dropped before reading starts, so a failed parse does not bring them back.
// On failure the partly read data is cleared too, leaving an empty controller; `error` is written
// only in that case.
bool AnimatorController::Parse(const nlohmann::json& json, std::string& error,
                               const ClipResolver& resolveClip)
{
    Reader r{name()};
    parameters.clear();
    layers.clear();
    const bool ok = ParseInto(r, json, resolveClip);
    if (!ok)
    {
        error = r.error;
        parameters.clear();
        layers.clear();
    }
    return ok;
}

bool AnimatorController::ParseInto(Reader& r, const nlohmann::json& json, const ClipResolver& resolveClip)
{
    if (!json.is_object()) return r.Fail("not an object");
    AnimatorController* c = this;
    // Parameters come before layers because the conditions inside the transitions look them up.
    if (!ReadParameters(r, json, *c)) return false;
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty())
        return r.Fail("needs at least one layer");
    for (const auto& jl : json["layers"])
    {
        AnimatorControllerLayer layer;
        if (!jl.is_object()) return r.Fail("a layer must be an object");
        // The layer is appended only at the end of the loop body, so the current size is its own
        // index: the first unnamed layer is "Layer 0".
        layer.name = jl.value("name", "Layer " + std::to_string(c->layers.size()));
        // The first layer has weight 1 whatever the file says; "weight" is read from the second
        // layer on.
        layer.weight = c->layers.empty() ? 1.0f : jl.value("weight", 1.0f);
        if (!jl.contains("states") || !jl["states"].is_array() || jl["states"].empty())
            return r.Fail("layer '" + layer.name + "' needs at least one state");
        for (const auto& js : jl["states"])
        {
            AnimatorState state;
            if (!ReadState(r, js, resolveClip, state)) return false;
            // Default state and transitions refer to states by name, so names must be unique
            // within a layer. Different layers may reuse them.
            if (layer.FindState(state.name) >= 0)
                return r.Fail("layer '" + layer.name + "' has two states named '" + state.name + "'");
            layer.states.push_back(std::move(state));
        }
        if (jl.contains("defaultState"))
        {
            const std::string def = jl.value("defaultState", std::string{});
            layer.defaultState = layer.FindState(def);
            if (layer.defaultState < 0)
                return r.Fail("layer '" + layer.name + "' has unknown default state '" + def + "'");
        }
        if (!ReadTransitions(r, jl, *c, layer)) return false;
        c->layers.push_back(std::move(layer));
    }
    return true;
}

// Affects lookups made from now on; clips already stored in states stay. Passing an empty resolver
// restores loading from the asset database.
void AnimatorController::SetDefaultClipResolver(ClipResolver resolver)
{
    DefaultResolver() = std::move(resolver);
}

std::shared_ptr<const AnimationClip> AnimatorController::ResolveClip(std::string_view path)
{
    if (DefaultResolver()) return DefaultResolver()(path);
    return AssetDatabase::Load<AnimationClip>(path);
}
} // namespace engine
