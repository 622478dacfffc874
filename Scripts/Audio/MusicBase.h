#pragma once
#include "Scripts/System/SingletonBehaviour.h"
#include <string>

namespace engine
{
class AudioMixer;
}

namespace Tessel::Scripts::Audio
{
// The music's volume switch. The track itself plays from an audio source set up with the scene.
class MusicBase : public System::SingletonBehaviour<MusicBase>
{
public:
    engine::AudioMixer* mixer = nullptr;
    std::string musicParameter = "musicVolume";

    // Reads "Music" (1 when absent) and sets the mixer's parameter to 0 dB or the silent level.
    void ApplyMusicSetting();
    // The switch: stores "Music", saves the store and applies it at once.
    void SetMusicOn(bool on);
    static bool IsMusicOn();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
};
} // namespace Tessel::Scripts::Audio
