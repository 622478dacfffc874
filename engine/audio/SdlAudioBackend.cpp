#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/AudioClip.h"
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

Mix_Chunk* ChunkOf(const AudioClip& clip)
{
    if (!clip.native())
    {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
        if (!chunk)
        {
            Log::Warning("Audio clip could not be decoded: " + clip.file() + " (" + Mix_GetError() + ")");
            return nullptr;
        }
        clip.SetNative(
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }));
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
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        error = Mix_GetError();
        Mix_Quit();
        return nullptr; // the subsystem is shut down with `b`
    }
    b->_mixerOpen = true;
    b->_channelVoice.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // A device that failed to open has no mixer to halt: SDL_mixer would read channels it never made.
    if (_mixerOpen)
    {
        Mix_HaltChannel(-1);
        AudioClip::ReleaseAllNative();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop)
{
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && int(_channelVoice.size()) < kMaxChannels)
    {
        // Every channel busy: more effects overlap than we planned for; grow instead of dropping one.
        _channelVoice.resize(size_t(Mix_AllocateChannels(int(_channelVoice.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0)
    {
        Log::Warning("Audio clip could not be played: " + clip.name() + " (" + Mix_GetError() + ")");
        return 0;
    }
    Mix_Volume(channel, Volume(gain));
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
        Mix_HaltChannel(ch);
        _channelVoice[size_t(ch)] = 0;
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetGain(int voice, float gain)
{
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, Volume(gain));
}

void SdlAudioBackend::StopAll()
{
    Mix_HaltChannel(-1);
    std::fill(_channelVoice.begin(), _channelVoice.end(), 0);
}
} // namespace engine
