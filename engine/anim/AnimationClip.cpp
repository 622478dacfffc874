/*
 * Holds a set of curves, each tied to an object path and a property binding, and turns a time into
 * values to write. Parsing JSON fills the set through AddCurve, which resolves property names to
 * bindings. For playback a running time first goes through LocalTime, then Sample evaluates the
 * curves into a list, which the caller may blend before writing; SampleAndApply writes it
 * directly.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine
{
namespace
{
// A missing value arrives as null and takes the fallback; an unknown word or any other type is an
// error.
bool ParseInterpolation(const nlohmann::json& j, KeyInterpolation fallback, KeyInterpolation& out)
{
    if (!j.is_string())
    {
        out = fallback;
        return j.is_null();
    }
    const std::string s = j.get<std::string>();
    if (s == "linear")
        out = KeyInterpolation::Linear;
    else if (s == "constant" || s == "step")
        out = KeyInterpolation::Constant;
    else if (s == "smooth" || s == "cubic")
        out = KeyInterpolation::Smooth;
    else
        return false;
    return true;
}
} // namespace

bool AnimationClip::AddCurve(std::string path, std::string_view property, AnimationCurve curve)
{
    // The name is resolved once here, so sampling needs no search by property name.
    const AnimationBinding* binding = AnimationBindings::Find(property);
    if (!binding)
    {
        Log::Warning("Animation clip '" + name() + "': unknown property '" + std::string(property) + "'");
        return false;
    }
    if (binding->discrete)
    {
        // Flags switch at their keys; a ramp between on and off means nothing.
        std::vector<Keyframe> keys = curve.keys();
        for (auto& k : keys)
            k.interpolation = KeyInterpolation::Constant;
        curve = AnimationCurve(std::move(keys));
    }
    _curves.push_back({std::move(path), binding, std::move(curve)});
    return true;
}

float AnimationClip::length() const
{
    // Zero counts as an explicit length. Only a negative one falls back to the keys, measured
    // again on each call so that curves added later count.
    if (_length >= 0) return _length;
    float last = 0;
    for (const auto& c : _curves)
        last = std::max(last, c.curve.Duration());
    return last;
}

float AnimationClip::LocalTime(double time, bool loop) const
{
    const double len = length();
    // Also keeps a zero length out of fmod, which would give NaN.
    if (len <= 0) return 0.0f;
    if (loop)
    {
        // With a length of 2, time 5 gives 1, -0.5 gives 1.5, and 4 gives 2 through the
        // end-of-pass rule below.
        double t = std::fmod(time, len);
        if (t < 0) t += len;
        // The end of each pass shows the last frame, not the first.
        if (t == 0 && time > 0) t = len;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

void AnimationClip::Sample(GameObject& root, float time, std::vector<AnimatedValue>& out) const
{
    for (const auto& c : _curves)
    {
        // The path is looked up on each call, so objects added or renamed since the last sample
        // are picked up.
        GameObject* target = c.path.empty() ? &root : root.Find(c.path);
        if (!target) continue;
        out.push_back({target, c.binding, c.curve.Evaluate(time)});
    }
}

void AnimationClip::SampleAndApply(GameObject& root, float time) const
{
    // All targets are found before the first write, so a write can't change which objects this
    // sample reaches.
    std::vector<AnimatedValue> values;
    Sample(root, time, values);
    for (const auto& v : values)
        v.binding->set(*v.target, v.value);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json,
                                                       std::string_view fallbackName)
{
    auto clip = std::make_shared<AnimationClip>(std::string(fallbackName));
    std::string error;
    if (!clip->Parse(json, error))
    {
        Log::Error(error);
        return nullptr;
    }
    return clip;
}

void AnimationClip::Read(const nlohmann::json& json)
{
    std::string error;
    if (!Parse(json, error)) throw std::runtime_error(error);
}

bool AnimationClip::Parse(const nlohmann::json& json, std::string& error)
{
    // The name is read before anything can fail, so that error messages carry it.
    if (json.is_object() && json.contains("name") && json["name"].is_string())
        SetName(json["name"].get<std::string>());
    const std::string who = "Animation clip '" + name() + "': ";
    auto fail = [&](const std::string& what)
    {
        error = who + what;
        return false;
    };
    if (!json.is_object()) return fail("not an object");
    // From here on the old contents are gone: a failure further down leaves the clip with the
    // curves read so far.
    _curves.clear();
    _loop = json.value("loop", false);
    // A length that is absent or not a number becomes -1, which makes length() use the last key.
    _length = json.contains("length") && json["length"].is_number() ? json["length"].get<float>() : -1.0f;
    if (!json.contains("curves")) return true;
    if (!json["curves"].is_array()) return fail("curves must be a list");
    for (const auto& jc : json["curves"])
    {
        if (!jc.is_object() || !jc.contains("property") || !jc["property"].is_string() ||
            !jc.contains("keys") || !jc["keys"].is_array())
            return fail("a curve needs a property and a list of keys");
        KeyInterpolation curveMode = KeyInterpolation::Linear;
        if (!ParseInterpolation(jc.contains("interpolation") ? jc["interpolation"] : nlohmann::json(),
                                KeyInterpolation::Linear, curveMode))
            return fail("unknown interpolation");
        AnimationCurve curve;
        for (const auto& jk : jc["keys"])
        {
            // Both key forms start with the curve's interpolation; only the object form can
            // override it.
            Keyframe key;
            key.interpolation = curveMode;
            if (jk.is_array() && jk.size() >= 2 && jk[0].is_number() &&
                (jk[1].is_number() || jk[1].is_boolean()))
            {
                key.time = jk[0].get<float>();
                key.value = jk[1].is_boolean() ? (jk[1].get<bool>() ? 1.0f : 0.0f) : jk[1].get<float>();
            }
            else if (jk.is_object() && jk.contains("time") && jk["time"].is_number() &&
                     jk.contains("value") && (jk["value"].is_number() || jk["value"].is_boolean()))
            {
                key.time = jk["time"].get<float>();
                key.value = jk["value"].is_boolean() ? (jk["value"].get<bool>() ? 1.0f : 0.0f)
                                                     : jk["value"].get<float>();
                if (!ParseInterpolation(jk.contains("interpolation") ? jk["interpolation"] : nlohmann::json(),
                                        curveMode, key.interpolation))
                    return fail("unknown interpolation");
            }
            else
                return fail("a key is [time, value]");
            // AddKey sorts as it inserts, so keys may be listed in any order, and of two at the
            // same time the later one in the list wins.
            curve.AddKey(key);
        }
        // An unknown property is skipped (logged); the rest of the clip still plays.
        AddCurve(jc.value("path", std::string{}), jc["property"].get<std::string>(), std::move(curve));
    }
    return true;
}
} // namespace engine
