#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;

// Plays clips on its object: one main clip (Play / Stop, optionally looping: the music) and any number of
// overlapping one-shots (effects). Its volume times its output group's mixer volume is what is heard.
// Disabling the source stops everything it plays; enabling it plays the main clip when `playOnAwake` is set.
class AudioSource : public Component
{
public:
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSoundGroup = "Sound";

    ~AudioSource() override;

    AudioClip* clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    const std::string& outputGroup() const { return _group; }
    void SetOutputGroup(std::string group);

    void Play();
    void Stop();
    // The main clip is playing.
    bool isPlaying() const;
    // Fire and forget; a none clip does nothing.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    int oneShotsPlaying() const;

    void DumpState(nlohmann::json& state) const override;

    // Mixer changes reach every source through this.
    static void RefreshAllGains();
    // `swap` puts another backend in place; the looping main clips playing before it play again on the new
    // one, and voices of the old backend are forgotten (their ids mean nothing to the new one).
    static void ReplayLoopsOnNewBackend(const std::function<void()>& swap);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Gain(float scale) const;
    void RefreshGains();
    void Prune() const;

    WeakRef<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    std::string _group = kSoundGroup;
    int _mainVoice = 0;
    struct OneShot
    {
        int voice;
        float scale;
    };
    mutable std::vector<OneShot> _oneShots;
};
} // namespace engine
