#pragma once
#include "engine/assets/DataAsset.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AnimationClip;
class GameObject;

// A playable asset for the timeline player: clips placed on tracks, each driving an object below the player.
//
// JSON form:
//   { "duration": 4, "tracks": [ { "path": "Cloud", "start": 0.5, "clip": { ...inline clip... } },
//                                { "path": "", "clip": "Animations/Sky" } ] }
// Without "duration" the asset lasts until its last clip ends.
class TimelineAsset : public DataAsset
{
public:
    struct Track
    {
        std::string path; // below the player's object; "" = the object itself
        float start = 0;  // seconds on the timeline where the clip begins
        std::shared_ptr<const AnimationClip> clip;
    };

    TimelineAsset() = default;
    explicit TimelineAsset(std::string name) { SetName(std::move(name)); }

    std::vector<Track> tracks;
    void SetDuration(float seconds) { _duration = seconds; }
    float duration() const;

    // Writes every track's clip at timeline time `time`; tracks not yet started stay as they are,
    // finished ones hold their last frame.
    void Evaluate(GameObject& root, double time) const;

    // None and an error line when malformed.
    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& json, std::string_view name = {});
    // As a data asset ("Timelines/Clouds"); a malformed file fails the load.
    void Read(const nlohmann::json& json) override;
    bool Parse(const nlohmann::json& json, std::string& error);

private:
    float _duration = -1; // < 0: the end of the last clip
};
} // namespace engine
