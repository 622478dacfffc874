/*
 * Loads a set of clip tracks from JSON and writes their poses to objects at a given timeline time.
 * FromJson and Read both go through Parse and differ in how they report failure: one logs and
 * returns null, the other throws. Parse fills the tracks and the optional fixed length, which
 * duration() and Evaluate then read without changing the asset, so playback position stays with
 * the caller.
 */
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine
{
float TimelineAsset::duration() const
{
    // Zero counts as an explicit length; only a negative value asks for the computed one. Clips of
    // length 2 at 0.5 and length 1 at 0 give max(2.5, 1) = 2.5.
    if (_duration >= 0) return _duration;
    float end = 0;
    for (const auto& t : tracks)
        if (t.clip) end = std::max(end, t.start + t.clip->length());
    return end;
}

void TimelineAsset::Evaluate(GameObject& root, double time) const
{
    for (const auto& t : tracks)
    {
        // A track may have no clip, because Parse keeps tracks whose clip path did not resolve.
        if (!t.clip || time < t.start) continue;
        GameObject* target = t.path.empty() ? &root : root.Find(t.path);
        if (!target) continue;
        // The clip gets time relative to its own start: at time 3, a track starting at 0.5 is
        // sampled from 2.5, which LocalTime maps using the clip's loop flag.
        t.clip->SampleAndApply(*target, t.clip->LocalTime(time - t.start, t.clip->loop()));
    }
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, std::string_view name)
{
    auto asset = std::make_shared<TimelineAsset>(std::string(name));
    std::string error;
    if (!asset->Parse(json, error))
    {
        Log::Error(error);
        return nullptr;
    }
    return asset;
}

void TimelineAsset::Read(const nlohmann::json& json)
{
    std::string error;
    if (!Parse(json, error)) throw std::runtime_error(error);
}

bool TimelineAsset::Parse(const nlohmann::json& json, std::string& error)
{
    const std::string who = "Timeline '" + name() + "': ";
    // Cleared before any check, so tracks from an earlier parse don't survive a failed one.
    tracks.clear();
    if (!json.is_object() || !json.contains("tracks") || !json["tracks"].is_array())
    {
        error = who + "needs a list of tracks";
        return false;
    }
    _duration =
        json.contains("duration") && json["duration"].is_number() ? json["duration"].get<float>() : -1.0f;
    for (const auto& jt : json["tracks"])
    {
        if (!jt.is_object() || !jt.contains("clip"))
        {
            error = who + "a track needs a clip";
            tracks.clear();
            return false;
        }
        Track track;
        track.path = jt.value("path", std::string{});
        track.start = jt.value("start", 0.0f);
        const auto& jc = jt["clip"];
        if (jc.is_string())
        {
            track.clip = AnimatorController::ResolveClip(jc.get<std::string>());
            // An unresolved path is only a warning, so the other tracks still play; a malformed
            // inline clip fails the whole parse.
            if (!track.clip) Log::Warning(who + "clip '" + jc.get<std::string>() + "' not found");
        }
        else
        {
            auto clip = std::make_shared<AnimationClip>(name());
            // On failure `error` is passed on as the clip's parser left it, without the timeline
            // prefix.
            if (!clip->Parse(jc, error))
            {
                tracks.clear();
                return false;
            }
            track.clip = std::move(clip);
        }
        tracks.push_back(std::move(track));
    }
    return true;
}
} // namespace engine
