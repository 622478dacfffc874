/*
 * Applies the stored music switch to the mixer at start and whenever it is changed, using the
 * storing and volume rules of SoundBase. Switching off only lowers the mixer parameter; the audio
 * source is not stopped here, so the track is not restarted when music comes back on.
 */
#include "Scripts/Audio/MusicBase.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Audio
{
void MusicBase::Awake()
{
    SingletonBehaviour::Awake();
    // A duplicate takes no mixer by itself, and ApplySwitch ignores a null one.
    if (isDuplicate()) return;
    if (!mixer) mixer = &engine::AudioMixer::Main();
}

void MusicBase::Start()
{
    ApplyMusicSetting();
}

bool MusicBase::IsMusicOn()
{
    return SoundBase::IsSwitchOn(System::PrefKeys::Music);
}

void MusicBase::ApplyMusicSetting()
{
    SoundBase::ApplySwitch(mixer, musicParameter, IsMusicOn());
}

void MusicBase::SetMusicOn(bool on)
{
    SoundBase::StoreSwitch(System::PrefKeys::Music, on);
    ApplyMusicSetting();
}

void MusicBase::DumpState(nlohmann::json& state) const
{
    state["musicOn"] = IsMusicOn();
    float db = 0;
    // Null is written when there is no mixer or it cannot give the parameter, which keeps an
    // unknown level apart from a real 0 dB.
    state["musicVolumeDb"] =
        mixer && mixer->GetFloat(musicParameter, db) ? nlohmann::json(db) : nlohmann::json(nullptr);
    const engine::AudioSource* source = GetComponent<engine::AudioSource>();
    const engine::AudioClip* track = source ? source->clip() : nullptr;
    state["musicTrack"] = track ? nlohmann::json(track->name()) : nlohmann::json(nullptr);
    state["musicPlaying"] = source && source->isPlaying();
}
} // namespace Tessel::Scripts::Audio
