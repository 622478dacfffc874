/*
 * Turns a source's settings into voices on the current backend and keeps their ids: one main
 * voice, where 0 means none, and a list of one-shots. Volume, mute, group and mixer changes all
 * end in RefreshGains, which recomputes Gain for each voice still held. Enabled sources are listed
 * weakly in Live, through which mixer changes and a backend swap reach them.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GlobalState.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
std::vector<WeakRef<AudioSource>>& Live()
{
    static std::vector<WeakRef<AudioSource>> live;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("audio sources", [] { live.clear(); });
    return live;
}
} // namespace

AudioSource::~AudioSource()
{
    std::erase_if(Live(), [&](const WeakRef<AudioSource>& w) { return !w || w.Get() == this; });
}

void AudioSource::SetClip(AudioClip* clip)
{
    // Setting the clip already held leaves it playing; the Stop below would end the one-shots as
    // well.
    if (_clip.Get() == clip) return;
    // A new main clip replaces the old one; it starts on the next Play.
    if (_mainVoice) Stop();
    _clip.Reset(clip);
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

void AudioSource::SetLoop(bool loop)
{
    // The backend gets the flag only in Play, so a voice already playing keeps its old looping.
    _loop = loop;
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    RefreshGains();
}

void AudioSource::SetOutputGroup(std::string group)
{
    _group = std::move(group);
    RefreshGains();
}

float AudioSource::Gain(float scale) const
{
    if (_mute) return 0;
    // The product can pass 1 because a group may be boosted: volume 0.5 at +20 dB gives 0.5 * 10 =
    // 5, capped to 1.
    return std::clamp(_volume * scale * AudioMixer::Main().GroupVolume(_group), 0.0f, 1.0f);
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) return;
    AudioClip* c = _clip.Get();
    if (!c) return;
    AudioBackend& backend = Audio::Backend();
    // Stops only the main voice, so one-shots ring on through a restart.
    if (_mainVoice) backend.Stop(_mainVoice);
    _mainVoice = backend.Play(*c, Gain(1), _loop);
}

void AudioSource::Stop()
{
    AudioBackend& backend = Audio::Backend();
    if (_mainVoice) backend.Stop(_mainVoice);
    _mainVoice = 0;
    for (const OneShot& s : _oneShots)
        backend.Stop(s.voice);
    _oneShots.clear();
}

bool AudioSource::isPlaying() const
{
    // The id stays set after a clip runs out by itself, so the backend has to be asked.
    return _mainVoice && Audio::Backend().IsPlaying(_mainVoice);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    if (!clip || !isActiveAndEnabled()) return;
    Prune();
    const float scale = std::max(0.0f, volumeScale);
    // A voice of 0 means nothing started and is not kept. The scale is stored so that RefreshGains
    // can rebuild this voice's gain later.
    if (const int voice = Audio::Backend().Play(*clip, Gain(scale), false))
        _oneShots.push_back({voice, scale});
}

// Finished one-shots are dropped only when this runs; the list is mutable so that const queries
// can call it.
void AudioSource::Prune() const
{
    AudioBackend& backend = Audio::Backend();
    std::erase_if(_oneShots, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
}

int AudioSource::oneShotsPlaying() const
{
    Prune();
    return int(_oneShots.size());
}

void AudioSource::RefreshGains()
{
    AudioBackend& backend = Audio::Backend();
    if (_mainVoice) backend.SetGain(_mainVoice, Gain(1));
    Prune();
    for (const OneShot& s : _oneShots)
        backend.SetGain(s.voice, Gain(s.scale));
}

void AudioSource::RefreshAllGains()
{
    for (const WeakRef<AudioSource>& w : Live())
        if (AudioSource* s = w.Get()) s->RefreshGains();
}

void AudioSource::ReplayLoopsOnNewBackend(const std::function<void()>& swap)
{
    // Collected before the swap, since isPlaying must ask the backend that owns the ids.
    std::vector<WeakRef<AudioSource>> looping;
    for (const WeakRef<AudioSource>& w : Live())
        if (AudioSource* s = w.Get(); s && s->_loop && s->isPlaying()) looping.push_back(w);
    swap();
    // Ids are cleared before any replay; otherwise Play would pass an old id to the new backend's
    // Stop, where it could name another voice.
    for (const WeakRef<AudioSource>& w : Live())
        if (AudioSource* s = w.Get())
        {
            s->_mainVoice = 0;
            s->_oneShots.clear();
        }
    for (const WeakRef<AudioSource>& w : looping)
        if (AudioSource* s = w.Get()) s->Play();
}

void AudioSource::OnEnable()
{
    // Keeps a source from being listed twice, which would refresh and replay it twice.
    if (std::none_of(Live().begin(), Live().end(), [&](const auto& w) { return w.Get() == this; }))
        Live().emplace_back(this);
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable()
{
    Stop();
    std::erase_if(Live(), [&](const WeakRef<AudioSource>& w) { return !w || w.Get() == this; });
}

void AudioSource::DumpState(nlohmann::json& state) const
{
    const AudioClip* c = _clip.Get();
    state["audioClip"] = c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
    state["audioPlaying"] = isPlaying();
    state["audioLoop"] = _loop;
    state["audioVolume"] = _volume;
    state["audioMute"] = _mute;
    state["audioGroup"] = _group;
    state["audioOneShots"] = oneShotsPlaying();
}
} // namespace engine
