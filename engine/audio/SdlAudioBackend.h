#pragma once
#include "engine/audio/AudioBackend.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class MixerLibrary;

// Plays through SDL_mixer, loaded as the device opens: every clip is decoded whole into memory; each voice
// takes a mixer channel.
class SdlAudioBackend : public AudioBackend
{
public:
    ~SdlAudioBackend() override;
    // Loads the mixer and opens the audio device; none when either fails (the error goes to `error`).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    // Frees what SDL keeps for a thread it did not start (its error text); call on that thread before it
    // ends.
    static void ReleaseThread();

    // How the machine is looked at for sound: an environment variable ("" when unset) and whether a path
    // exists.
    struct Machine
    {
        std::function<std::string(const char*)> env;
        std::function<bool(const std::string&)> exists;
    };
    // The drivers of `drivers` (SDL's, in its order) worth trying on `machine`: a driver whose sound server
    // or device is plainly absent is left out, as trying it would load its libraries only to fail. Drivers
    // that make no sound ("disk", "dummy") are never chosen; ones it knows nothing of are kept.
    static std::vector<std::string> DriversToTry(const std::vector<std::string>& drivers,
                                                 const Machine& machine);

    const char* Name() const override { return "sdl"; }
    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetGain(int voice, float gain) override;
    void StopAll() override;

private:
    SdlAudioBackend() = default;
    int ChannelOf(int voice) const;

    // Shared with the decoded clips, which free their data through it.
    std::shared_ptr<const MixerLibrary> _mix;
    // Voice id per channel: the channel's current voice.
    std::vector<int> _channelVoice;
    int _nextVoice = 1;
    bool _initedSubsystem = false;
    bool _mixerOpen = false;
};
} // namespace engine
