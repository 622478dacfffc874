#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr int kChannels = 32;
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
        // A clip may outlive the backend; the library stays loaded until its data is freed.
        clip.SetNative(
            std::shared_ptr<void>(chunk, [mix](void* c) { mix->FreeChunk(static_cast<Mix_Chunk*>(c)); }));
    }
    return static_cast<Mix_Chunk*>(clip.native().get());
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

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error)
{
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = SDL_GetError();
            return nullptr;
        }
        b->_initedSubsystem = true;
    }
    // A device that does not open needs no mixer: tried with SDL alone first, a machine without sound never
    // loads the mixer and what it brings.
    SDL_AudioSpec want{};
    want.freq = MIX_DEFAULT_FREQUENCY;
    want.format = MIX_DEFAULT_FORMAT;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID probe =
        SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0)
    {
        error = SDL_GetError();
        return nullptr; // the subsystem is shut down with `b`
    }
    SDL_CloseAudioDevice(probe);
    std::shared_ptr<const MixerLibrary> mix = MixerLibrary::Load(error);
    if (!mix) return nullptr;
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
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
