#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine
{
// The game's mixer: output groups ("Music", "Sound") whose volumes are exposed parameters in decibels
// ("musicVolume", "soundVolume"). −80 dB and below is silence, 0 dB full volume; gain = 10^(dB / 20).
class AudioMixer
{
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The one mixer, with the two groups and their parameters at 0 dB.
    static AudioMixer& Main();

    // False (and a warning) for a parameter the mixer does not expose or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // Back to 0 dB.
    bool ClearFloat(std::string_view name);

    // Linear 0..1 volume of a group; 1 for a group the mixer does not know (nothing to attenuate it).
    float GroupVolume(std::string_view group) const;

    void ExposeParameter(std::string name, std::string group);
    // Every parameter to 0 dB.
    void Reset();

    static float DecibelToLinear(float decibels);
    static float LinearToDecibel(float linear);

private:
    AudioMixer();
    struct Parameter
    {
        std::string group;
        float decibels = 0;
    };
    std::map<std::string, Parameter, std::less<>> _parameters;
};
} // namespace engine
