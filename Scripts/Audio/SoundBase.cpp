/*
 * Sends every effect through PlaySound, which plays a one-shot on the single source and records
 * the clip's name. The delayed, random and rate-limited calls only decide when or which clip, then
 * end there. The static switch functions hold the on/off rule that the music player and the
 * settings screen use too. Awake must find the source and mixer before sounds play or the stored
 * switch is applied.
 */
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Routine.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Audio
{
namespace
{
// Takes the clip as a weak reference by value, so the routine holds its own copy across the wait
// and resolves it only when it plays.
engine::Routine PlayAfter(SoundBase* player, SoundBase::Clip clip, float delay)
{
    // A zero delay still waits for the next turn of the routines.
    if (delay > 0)
        co_await engine::WaitForSeconds{delay};
    else
        co_await engine::NextFrame{};
    player->PlaySound(clip.Get());
}
} // namespace

void SoundBase::Awake()
{
    SingletonBehaviour::Awake();
    if (isDuplicate()) return;
    audioSource.Reset(GetComponent<engine::AudioSource>());
    if (!mixer) mixer = &engine::AudioMixer::Main();
}

void SoundBase::Start()
{
    ApplySoundSetting();
}

bool SoundBase::IsSwitchOn(std::string_view key)
{
    return engine::PlayerPrefs::GetInt(key, 1) != 0;
}

void SoundBase::StoreSwitch(std::string_view key, bool on)
{
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void SoundBase::ApplySwitch(engine::AudioMixer* mixer, std::string_view parameter, bool on)
{
    if (mixer) mixer->SetFloat(parameter, on ? 0.0f : engine::AudioMixer::kSilentDb);
}

bool SoundBase::IsSoundOn()
{
    return IsSwitchOn(System::PrefKeys::Sound);
}

void SoundBase::ApplySoundSetting()
{
    ApplySwitch(mixer, soundParameter, IsSoundOn());
}

void SoundBase::SetSoundOn(bool on)
{
    StoreSwitch(System::PrefKeys::Sound, on);
    ApplySoundSetting();
}

void SoundBase::PlaySound(engine::AudioClip* clip, float volumeScale)
{
    if (!clip) return;
    engine::AudioSource* source = audioSource.Get();
    if (!source)
    {
        engine::Log::Warning("SoundBase has no audio source; not played: " + clip->name());
        return;
    }
    // An inactive player plays nothing, so nothing is listed as played.
    if (!source->isActiveAndEnabled()) return;
    source->PlayOneShot(clip, volumeScale);
    _recent.push_back(clip->name());
    // Drops the oldest names beyond the limit: the 17th clip pushes out the first.
    while (_recent.size() > kRecentCount)
        _recent.pop_front();
}

void SoundBase::PlayDelayed(engine::AudioClip* clip, float delay)
{
    if (!clip) return;
    StartCoroutine(PlayAfter(this, Clip(clip), delay));
}

void SoundBase::PlaySoundsRandom(const std::vector<Clip>& clips)
{
    if (clips.empty())
    {
        engine::Log::Warning("SoundBase: no clips to choose from");
        return;
    }
    // The size is the upper bound, so this relies on the integer Range excluding it.
    PlaySound(clips[size_t(engine::Random::Range(0, int(clips.size())))].Get());
}

void SoundBase::PlayLimitSound(engine::AudioClip* clip)
{
    if (!clip) return;
    // Released by time, not by a routine: a routine stops when the object is deactivated and would keep
    // the clip blocked for good.
    const double now = engine::Time::unscaledTime();
    // Expired entries must go first, because emplace fails while the clip is still listed. A clip
    // started at 5.0 s is refused at 5.05 s and plays again at 5.2 s.
    std::erase_if(clipsPlaying, [now](const auto& entry) { return entry.second <= now; });
    if (!clipsPlaying.emplace(clip, now + kLimitSeconds).second) return;
    PlaySound(clip);
}

engine::AudioClip* SoundBase::ClipAt(const std::vector<Clip>& clips, size_t index)
{
    return index < clips.size() ? clips[index].Get() : nullptr;
}

engine::AudioClip* SoundBase::ComboClip(int comboCounter) const
{
    if (combo.empty())
    {
        engine::Log::Warning("SoundBase has no combo clips");
        return nullptr;
    }
    const size_t last = combo.size() - 1;
    // Negative counters are raised to 0 before the unsigned cast, which would otherwise turn them
    // into huge indexes. With six clips, -1 gives index 0 and 9 gives index 5.
    return ClipAt(combo, std::min(size_t(std::max(comboCounter, 0)), last));
}

void SoundBase::PlayLinesClearedSound(int lines, int comboCounter)
{
    PlayLimitSound(ComboClip(comboCounter));
    // Also keeps `lines - 2` from going negative before its cast below.
    if (lines < 2 || multiLine.empty()) return;
    // With three clips, 2 lines give index 0, 4 give 2, and 5 or more stay at 2.
    const size_t index = std::min(size_t(lines - 2), multiLine.size() - 1);
    PlayLimitSound(ClipAt(multiLine, index));
}

void SoundBase::DumpState(nlohmann::json& state) const
{
    state["recentSounds"] = nlohmann::json(std::vector<std::string>(_recent.begin(), _recent.end()));
    float db = 0;
    const bool known = mixer && mixer->GetFloat(soundParameter, db);
    state["soundOn"] = IsSoundOn();
    state["soundVolumeDb"] = known ? nlohmann::json(db) : nlohmann::json(nullptr);
}
} // namespace Tessel::Scripts::Audio
