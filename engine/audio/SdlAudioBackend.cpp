#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine
{
namespace
{
constexpr int kChannels = 32;
// The game's sounds are recorded at 22050 Hz: mixed at that rate they play as they are, and each decoded
// clip takes half the memory it would at 44100 Hz (every clip is decoded whole to the mixer's format).
// 512 samples keep the 23 ms a buffer of 1024 took at 44100 Hz.
constexpr int kFrequency = 22050;
constexpr int kSamples = 512;
constexpr int kMaxChannels = 256;

Mix_Chunk* ChunkOf(const std::shared_ptr<const MixerLibrary>& mix, const AudioClip& clip)
{
    if (!clip.native())
    {
        SDL_RWops* file = SDL_RWFromFile(clip.file().c_str(), "rb");
        Mix_Chunk* chunk = file ? mix->LoadWAV_RW(file, 1) : nullptr;
        if (!chunk)
        {
            Log::Warning("Audio clip could not be decoded: " + clip.file() + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        // The mixer converts in a buffer sized for the widest step of the conversion (several times the
        // result) and keeps all of it; the clip needs only what it plays.
        if (chunk->allocated && chunk->alen > 0)
            if (void* fit = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fit);
        // A clip may outlive the backend; the library stays loaded until its data is freed.
        clip.SetNative(
            std::shared_ptr<void>(chunk, [mix](void* c) { mix->FreeChunk(static_cast<Mix_Chunk*>(c)); }));
    }
    return static_cast<Mix_Chunk*>(clip.native().get());
}

// A sound server's socket in the session's runtime folder, wherever the environment puts that folder.
bool InRuntimeDir(const SdlAudioBackend::Machine& m, const std::string& name)
{
    const std::string runtime = m.env("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return m.exists(runtime + "/" + name);
    return m.exists("/run/user/" + std::to_string(getuid()) + "/" + name);
}

bool Reachable(const std::string& driver, const SdlAudioBackend::Machine& m)
{
    const std::string home = m.env("HOME");
    const bool alsaDevice = m.exists("/dev/snd") || m.exists("/etc/asound.conf") ||
                            (!home.empty() && m.exists(home + "/.asoundrc"));
    if (driver == "pulseaudio")
        return !m.env("PULSE_SERVER").empty() ||
               (!m.env("PULSE_RUNTIME_PATH").empty() && m.exists(m.env("PULSE_RUNTIME_PATH") + "/native")) ||
               InRuntimeDir(m, "pulse/native") || m.exists("/var/run/pulse/native");
    if (driver == "pipewire")
        return !m.env("PIPEWIRE_REMOTE").empty() || InRuntimeDir(m, "pipewire-0") ||
               (!m.env("PIPEWIRE_RUNTIME_DIR").empty() &&
                m.exists(m.env("PIPEWIRE_RUNTIME_DIR") + "/pipewire-0"));
    if (driver == "alsa") return alsaDevice;
    if (driver == "sndio") return !m.env("AUDIODEVICE").empty() || m.exists("/tmp/sndio") || alsaDevice;
    if (driver == "dsp") return !m.env("AUDIODEV").empty() || m.exists("/dev/dsp");
    return driver != "disk" && driver != "dummy";
}

SdlAudioBackend::Machine ThisMachine()
{
    return {[](const char* name)
            {
                const char* value = std::getenv(name);
                return std::string(value ? value : "");
            },
            [](const std::string& path)
            {
                std::error_code ec;
                return std::filesystem::exists(path, ec);
            }};
}

// Opens the device with SDL alone, to learn whether it opens before the mixer is loaded.
bool ProbeDevice(std::string& error)
{
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = MIX_DEFAULT_FORMAT;
    want.channels = 2;
    want.samples = kSamples;
    const SDL_AudioDeviceID probe =
        SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0)
    {
        error = SDL_GetError();
        return false;
    }
    SDL_CloseAudioDevice(probe);
    return true;
}

int Volume(float gain)
{
    return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
} // namespace

void SdlAudioBackend::ReleaseThread()
{
    SDL_TLSCleanup();
}

std::vector<std::string> SdlAudioBackend::DriversToTry(const std::vector<std::string>& drivers,
                                                       const Machine& machine)
{
    std::vector<std::string> out;
    for (const std::string& d : drivers)
        if (Reachable(d, machine)) out.push_back(d);
    return out;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error)
{
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    // A device that does not open needs no mixer: tried with SDL alone first, a machine without sound never
    // loads the mixer and what it brings.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
    {
        if (!ProbeDevice(error)) return nullptr;
    }
    else
    {
        const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        std::vector<std::string> drivers;
        if (chosen && *chosen)
            drivers.emplace_back(); // the player's choice, as SDL reads it
        else
        {
            for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
                drivers.emplace_back(SDL_GetAudioDriver(i));
            drivers = DriversToTry(drivers, ThisMachine());
            if (drivers.empty())
            {
                error = "no sound server or device found";
                return nullptr;
            }
        }
        // Each in turn until one opens a device: SDL alone would settle on the first that loads, device or
        // not.
        for (const std::string& driver : drivers)
        {
            if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
            const bool inited = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!inited)
            {
                error = SDL_GetError();
                continue;
            }
            if (ProbeDevice(error))
            {
                b->_initedSubsystem = true;
                break;
            }
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (!b->_initedSubsystem) return nullptr;
    }
    std::shared_ptr<const MixerLibrary> mix = MixerLibrary::Load(error);
    if (!mix) return nullptr;
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kSamples) != 0)
    {
        error = Mix_GetError();
        mix->Quit();
        return nullptr;
    }
    b->_mix = std::move(mix);
    b->_mixerOpen = true;
    b->_channelVoice.assign(size_t(b->_mix->AllocateChannels(kChannels)), 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // A device that failed to open has no mixer to halt: SDL_mixer would read channels it never made.
    if (_mixerOpen)
    {
        _mix->HaltChannel(-1);
        AudioClip::ReleaseAllNative();
        _mix->CloseAudio();
        _mix->Quit();
    }
    if (_initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop)
{
    Mix_Chunk* chunk = ChunkOf(_mix, clip);
    if (!chunk) return 0;
    int channel = _mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 && int(_channelVoice.size()) < kMaxChannels)
    {
        // Every channel busy: more effects overlap than we planned for; grow instead of dropping one.
        _channelVoice.resize(size_t(_mix->AllocateChannels(int(_channelVoice.size()) * 2)), 0);
        channel = _mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0)
    {
        Log::Warning("Audio clip could not be played: " + clip.name() + " (" + Mix_GetError() + ")");
        return 0;
    }
    _mix->Volume(channel, Volume(gain));
    const int voice = _nextVoice++;
    _channelVoice[size_t(channel)] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const
{
    if (voice <= 0) return -1;
    const auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return it == _channelVoice.end() ? -1 : int(it - _channelVoice.begin());
}

void SdlAudioBackend::Stop(int voice)
{
    if (const int ch = ChannelOf(voice); ch >= 0)
    {
        _mix->HaltChannel(ch);
        _channelVoice[size_t(ch)] = 0;
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    const int ch = ChannelOf(voice);
    return ch >= 0 && _mix->Playing(ch) != 0;
}

void SdlAudioBackend::SetGain(int voice, float gain)
{
    if (const int ch = ChannelOf(voice); ch >= 0) _mix->Volume(ch, Volume(gain));
}

void SdlAudioBackend::StopAll()
{
    _mix->HaltChannel(-1);
    std::fill(_channelVoice.begin(), _channelVoice.end(), 0);
}
} // namespace engine
