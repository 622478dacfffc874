#pragma once

namespace engine
{
class AudioClip;

// Where sound goes: the sound card (SDL_mixer) or nowhere (the silent backend, which still keeps account).
// A voice is one playing clip; its id stays unique for the run, so a finished voice never aliases a new one.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // `gain` 0..1 (the source's volume times its group's). Returns the voice id, 0 when nothing plays.
    virtual int Play(const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void StopAll() = 0;
};
} // namespace engine
