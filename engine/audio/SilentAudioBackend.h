#pragma once
#include "engine/audio/AudioBackend.h"
#include <string>
#include <vector>

namespace engine
{
// Plays nothing but remembers everything: what plays now, every start, the count of one-shots.
// A voice of a clip with a known length ends that long after its start in real (unscaled) time;
// a looping voice, or one whose length is unknown and loops, plays until stopped; unknown one-shots end at
// once.
class SilentAudioBackend : public AudioBackend
{
public:
    struct Voice
    {
        int id = 0;
        std::string clip; // the clip's name
        bool loop = false;
        float gain = 0;
        double startedAt = 0;
        double endsAt = 0; // infinity for loops
    };

    const char* Name() const override { return "silent"; }
    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetGain(int voice, float gain) override;
    void StopAll() override;

    // Voices still playing now.
    std::vector<Voice> Playing() const;
    const Voice* Find(int voice) const;
    // Every start since the last Clear, in order.
    const std::vector<Voice>& History() const { return _history; }
    int oneShotCount() const { return _oneShots; }
    void Clear();

private:
    std::vector<Voice> _voices;
    std::vector<Voice> _history;
    int _nextId = 1;
    int _oneShots = 0;
};
} // namespace engine
