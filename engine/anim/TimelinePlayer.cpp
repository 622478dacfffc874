/*
 * Advances a playhead over a timeline asset and applies the frame at that time to the component's
 * object. OnEnable or Play starts it, Update moves the time and handles the end by wrap mode, and
 * Evaluate writes the pose. The asset is shared and const, so the time and the play state live
 * here.
 */
#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
void TimelinePlayer::SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset)
{
    _asset = std::move(asset);
}

double TimelinePlayer::duration() const
{
    return _asset ? _asset->duration() : 0.0;
}

void TimelinePlayer::SetTime(double seconds)
{
    _time = std::clamp(seconds, 0.0, duration());
    Evaluate();
}

void TimelinePlayer::Play()
{
    if (!_asset) return;
    _state = PlayState::Playing;
    Evaluate();
}

// Rewinds before Play, since Play evaluates at once and would otherwise show the new asset at the
// old time.
void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset)
{
    SetPlayableAsset(std::move(asset));
    _time = 0;
    Play();
}

void TimelinePlayer::Stop()
{
    // The callback fires only if the player was playing; stopping a paused one just rewinds. It
    // runs last, so a handler sees the paused, rewound state and may start playback again.
    const bool was = _state == PlayState::Playing;
    _state = PlayState::Paused;
    _time = 0;
    if (was && stopped) stopped(*this);
}

void TimelinePlayer::Pause()
{
    _state = PlayState::Paused;
}

void TimelinePlayer::Resume()
{
    // Continues from the current time and writes no frame itself; the next Update does.
    if (_asset) _state = PlayState::Playing;
}

void TimelinePlayer::Evaluate()
{
    if (_asset && gameObject()) _asset->Evaluate(*gameObject(), _time);
}

void TimelinePlayer::OnEnable()
{
    if (playOnAwake && _asset && _state != PlayState::Playing)
    {
        _time = 0;
        Play();
    }
}

void TimelinePlayer::Update()
{
    if (_state != PlayState::Playing) return;
    if (!_asset)
    {
        Stop();
        return;
    }
    const double end = duration();
    _time += Time::deltaTime();
    if (_time >= end)
    {
        switch (wrapMode)
        {
        case WrapMode::Hold:
            // The state stays Playing, so each later Update pins the time to the end again and
            // rewrites that frame.
            _time = end;
            break;
        case WrapMode::Loop:
            // Keeps the overshoot so loops don't drift: with an end of 4, a time of 4.3 becomes
            // 0.3. A zero length is handled apart because fmod by 0 gives NaN.
            _time = end > 0 ? std::fmod(_time, end) : 0.0;
            break;
        case WrapMode::None:
            // The last frame is shown before stopping, so the end pose sticks.
            _time = end;
            Evaluate();
            Stop();
            return;
        }
    }
    Evaluate();
}

void TimelinePlayer::DumpState(nlohmann::json& state) const
{
    state["time"] = _time;
    state["duration"] = duration();
    state["playing"] = isPlaying();
    state["asset"] = _asset ? _asset->name() : std::string{};
}
} // namespace engine
