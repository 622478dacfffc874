/*
 * Keeps named decibel parameters, each tied to an output group, and turns them into the linear
 * factor a source multiplies into its gain. SetFloat and Reset store decibels first and then
 * refresh the sources, which read the result back through GroupVolume. Main builds the one
 * instance on first use and registers its Reset with GlobalState once.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>

namespace engine
{
AudioMixer::AudioMixer()
{
    ExposeParameter("musicVolume", AudioSource::kMusicGroup);
    ExposeParameter("soundVolume", AudioSource::kSoundGroup);
}

AudioMixer& AudioMixer::Main()
{
    static AudioMixer mixer;
    [[maybe_unused]] static const bool registered = GlobalState::Register("mixer", [] { mixer.Reset(); });
    return mixer;
}

void AudioMixer::ExposeParameter(std::string name, std::string group)
{
    _parameters[std::move(name)] = Parameter{std::move(group), 0};
}

bool AudioMixer::SetFloat(std::string_view name, float decibels)
{
    const auto it = _parameters.find(name);
    if (it == _parameters.end())
    {
        Log::Warning("Audio mixer has no exposed parameter: " + std::string(name));
        return false;
    }
    if (std::isnan(decibels))
    {
        Log::Warning("Audio mixer parameter " + std::string(name) + " set to a value that is not a number");
        return false;
    }
    // Clamped before storing, so 30 is kept, and reported by GetFloat, as 20.
    it->second.decibels = std::clamp(decibels, kSilentDb, kMaxDb);
    AudioSource::RefreshAllGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const
{
    const auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    decibels = it->second.decibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    return SetFloat(name, 0.0f);
}

void AudioMixer::Reset()
{
    for (auto& [name, p] : _parameters)
        p.decibels = 0;
    AudioSource::RefreshAllGains();
}

float AudioMixer::GroupVolume(std::string_view group) const
{
    float gain = 1;
    // Parameters sharing a group multiply: two at -20 dB give 0.1 * 0.1 = 0.01.
    for (const auto& [name, p] : _parameters)
        if (p.group == group) gain *= DecibelToLinear(p.decibels);
    return gain;
}

float AudioMixer::DecibelToLinear(float decibels)
{
    // The negated test also sends NaN to 0, and makes -80 dB true silence instead of 0.0001.
    if (!(decibels > kSilentDb)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibel(float linear)
{
    // Zero, negative and NaN input has no usable logarithm, so it gets the floor.
    if (!(linear > 0)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(linear));
}
} // namespace engine
