#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <string>
#include <string_view>

namespace engine
{
class AudioMixer;
class Slider;
} // namespace engine

namespace Tessel::Scripts::Audio
{
// The settings' music and sound switches (0-or-1 sliders): each shows its stored switch and sets the mixer's
// volume parameter to 0 dB when on and to silence when off.
class AudioSettingsUI : public engine::Component
{
public:
    engine::WeakRef<engine::Slider> musicButton;
    engine::WeakRef<engine::Slider> soundButton;
    engine::AudioMixer* mixer = nullptr;
    std::string musicParameter = "musicVolume";
    std::string soundParameter = "soundVolume";

    void UpdateButtonState(std::string_view playerPrefKey, std::string_view volumeParameter);
    void ToggleMusic(float value);
    void ToggleSound(float value);

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void Refresh();
    void Toggle(std::string_view key, float value);
    bool _started = false;
};
} // namespace Tessel::Scripts::Audio
