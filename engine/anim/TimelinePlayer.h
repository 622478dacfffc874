#pragma once
#include "engine/core/Component.h"
#include <functional>
#include <memory>

namespace engine
{
class TimelineAsset;

// Plays a timeline asset on its object by game time.
class TimelinePlayer : public Component
{
public:
    enum class PlayState
    {
        Paused,
        Playing,
    };
    // What happens at the end of the timeline.
    enum class WrapMode
    {
        Hold, // stays on the last frame, still playing
        Loop, // starts again
        None, // stops (time back to 0)
    };

    const std::shared_ptr<const TimelineAsset>& playableAsset() const { return _asset; }
    // None removes the asset; the player then has nothing to play and duration 0.
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset);

    double time() const { return _time; }
    // Moves the playhead (clamped to [0, duration]) and writes that frame.
    void SetTime(double seconds);
    double duration() const;
    PlayState state() const { return _state; }
    bool isPlaying() const { return _state == PlayState::Playing; }

    WrapMode wrapMode = WrapMode::Hold;
    bool playOnAwake = true;
    // Called when playback stops (Stop, or the end with WrapMode::None).
    std::function<void(TimelinePlayer&)> stopped;

    void Play();
    void Play(std::shared_ptr<const TimelineAsset> asset);
    // Pauses and rewinds to 0.
    void Stop();
    void Pause();
    void Resume();
    // Writes the current frame.
    void Evaluate();

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<const TimelineAsset> _asset;
    double _time = 0;
    PlayState _state = PlayState::Paused;
};
} // namespace engine
