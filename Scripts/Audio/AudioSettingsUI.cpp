/*
 * Keeps two sliders, the stored switches and the mixer in agreement. A slider change goes through
 * Toggle, which stores the switch and then calls Refresh; Refresh reads both switches back and
 * pushes them to mixer and sliders. The stored value is thus the one source of truth, and the
 * sliders only display it.
 */
#include "Scripts/Audio/AudioSettingsUI.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Audio
{
using System::PrefKeys;

void AudioSettingsUI::Awake()
{
    if (!mixer) mixer = &engine::AudioMixer::Main();
}

void AudioSettingsUI::Start()
{
    if (engine::Slider* music = musicButton.Get())
        music->onValueChanged.AddListener([this](float v) { ToggleMusic(v); }, this);
    if (engine::Slider* sound = soundButton.Get())
        sound->onValueChanged.AddListener([this](float v) { ToggleSound(v); }, this);
    _started = true;
    Refresh();
}

void AudioSettingsUI::OnEnable()
{
    // Before Start there is nothing to do here, as Start refreshes by itself. Later enables pick
    // up switches changed elsewhere in the meantime.
    if (_started) Refresh();
}

void AudioSettingsUI::Refresh()
{
    UpdateButtonState(PrefKeys::Music, musicParameter);
    UpdateButtonState(PrefKeys::Sound, soundParameter);
}

void AudioSettingsUI::UpdateButtonState(std::string_view playerPrefKey, std::string_view volumeParameter)
{
    const bool on = SoundBase::IsSwitchOn(playerPrefKey);
    SoundBase::ApplySwitch(mixer, volumeParameter, on);
    // Any key other than Sound selects the music slider.
    engine::Slider* slider = playerPrefKey == PrefKeys::Sound ? soundButton.Get() : musicButton.Get();
    // Without notifying: showing the stored state must not store it again (and click).
    if (slider) slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

void AudioSettingsUI::Toggle(std::string_view key, float value)
{
    // The click is started before the new switch is stored and applied.
    if (SoundBase* sound = SoundBase::instance()) sound->PlaySound(sound->click.Get());
    // The cast drops the fraction, so 1.0 is on while 0.9 counts as off.
    SoundBase::StoreSwitch(key, static_cast<int>(value) != 0);
    Refresh();
}

void AudioSettingsUI::ToggleMusic(float value)
{
    Toggle(PrefKeys::Music, value);
}

void AudioSettingsUI::ToggleSound(float value)
{
    Toggle(PrefKeys::Sound, value);
}

void AudioSettingsUI::DumpState(nlohmann::json& state) const
{
    state["musicOn"] = SoundBase::IsSwitchOn(PrefKeys::Music);
    state["soundOn"] = SoundBase::IsSwitchOn(PrefKeys::Sound);
}
} // namespace Tessel::Scripts::Audio
