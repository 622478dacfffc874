/*
 * Stands in for a sound device by keeping records of voices and judging by the unscaled clock
 * whether each still plays. Nothing removes a voice at the moment it ends: Find compares end times
 * on every query, and Play clears out the expired ones.
 */
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <limits>

namespace engine
{
int SilentAudioBackend::Play(const AudioClip& clip, float gain, bool loop)
{
    Voice v;
    v.id = _nextId++;
    v.clip = clip.name();
    v.loop = loop;
    v.gain = gain;
    v.startedAt = Time::unscaledTime();
    // A 2 second clip started at 10 ends at 12 and no longer counts as playing at exactly 12.
    v.endsAt = loop ? std::numeric_limits<double>::infinity() : v.startedAt + clip.length();
    if (!loop) ++_oneShots;
    // The history holds a copy, so it keeps the starting gain whatever SetGain does later.
    _history.push_back(v);
    // Drop voices that have run out, so the list stays short.
    std::erase_if(_voices, [&](const Voice& o) { return o.endsAt <= v.startedAt; });
    _voices.push_back(v);
    return v.id;
}

void SilentAudioBackend::Stop(int voice)
{
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const
{
    const double now = Time::unscaledTime();
    // The returned pointer leads into the list and may dangle after the next Play, Stop or Clear.
    for (const Voice& v : _voices)
        if (v.id == voice && v.endsAt > now) return &v;
    return nullptr;
}

bool SilentAudioBackend::IsPlaying(int voice) const
{
    return Find(voice) != nullptr;
}

void SilentAudioBackend::SetGain(int voice, float gain)
{
    for (Voice& v : _voices)
        if (v.id == voice) v.gain = gain;
}

void SilentAudioBackend::StopAll()
{
    _voices.clear();
}

std::vector<SilentAudioBackend::Voice> SilentAudioBackend::Playing() const
{
    std::vector<Voice> out;
    for (const Voice& v : _voices)
        if (Find(v.id)) out.push_back(v);
    return out;
}

void SilentAudioBackend::Clear()
{
    // The id counter is left alone, so ids from before a Clear are not handed out again.
    _voices.clear();
    _history.clear();
    _oneShots = 0;
}
} // namespace engine
