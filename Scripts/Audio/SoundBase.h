#pragma once
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/WeakRef.h"
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AudioClip;
class AudioMixer;
class AudioSource;
} // namespace engine

namespace Tessel::Scripts::Audio
{
// The one player of sound effects: every effect is a one-shot on one source, so effects overlap freely.
// It also holds the game's named clips so any component can play them without a reference of its own.
class SoundBase : public System::SingletonBehaviour<SoundBase>
{
public:
    using Clip = engine::WeakRef<engine::AudioClip>;

    // How long a clip started through PlayLimitSound blocks a second start of the same clip.
    static constexpr double kLimitSeconds = 0.1;
    // How many played clip names the dump keeps.
    static constexpr size_t kRecentCount = 16;

    engine::AudioMixer* mixer = nullptr;
    std::string soundParameter = "soundVolume";
    Clip click;
    std::vector<Clip> swish; // 0: a popup appearing, 1: a popup closing
    Clip coins;
    Clip coinsSpend;
    Clip luckySpin;
    Clip warningTime;
    Clip placeShape;
    Clip fillEmpty;
    Clip alert;
    std::vector<Clip> combo; // one per combo step; the last repeats for higher combos
    // Layered over the combo sound when one move clears several lines: index 0 for two lines, 1 for three...
    std::vector<Clip> multiLine;
    engine::WeakRef<engine::AudioSource> audioSource;
    // Clips started through PlayLimitSound, with the time each may start again.
    std::map<const engine::AudioClip*, double> clipsPlaying;

    // Once, overlapping whatever plays; none does nothing.
    void PlaySound(engine::AudioClip* clip, float volumeScale = 1.0f);
    void PlayDelayed(engine::AudioClip* clip, float delay);
    // A uniformly chosen element; an empty array logs and plays nothing.
    void PlaySoundsRandom(const std::vector<Clip>& clips);
    // Plays unless the same clip was started through this call less than kLimitSeconds ago.
    void PlayLimitSound(engine::AudioClip* clip);

    // clips[index], or none when the array is too short: scene data may hold fewer clips than a caller
    // expects (swish[1], combo[k]).
    static engine::AudioClip* ClipAt(const std::vector<Clip>& clips, size_t index);

    // The combo step's clip: combo[min(comboCounter, count − 1)]; none when there are no combo clips
    // (logged).
    engine::AudioClip* ComboClip(int comboCounter) const;
    // The sound of one clearing move: the combo step's clip, limited, and for two or more lines a layered
    // multiLine clip (a fuller one per extra line), so a bigger clear sounds bigger.
    void PlayLinesClearedSound(int lines, int comboCounter);

    // Reads "Sound" (1 when absent) and sets the mixer's parameter to 0 dB or the silent level.
    void ApplySoundSetting();
    // The switch: stores "Sound", saves the store and applies it at once.
    void SetSoundOn(bool on);
    static bool IsSoundOn();

    // The rule both switches share: a stored int, on unless it is 0 (on when absent); on is 0 dB, off the
    // mixer's silent level.
    static bool IsSwitchOn(std::string_view key);
    static void StoreSwitch(std::string_view key, bool on);
    static void ApplySwitch(engine::AudioMixer* mixer, std::string_view parameter, bool on);

    // Names of the clips played, oldest first.
    const std::deque<std::string>& recentSounds() const { return _recent; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::deque<std::string> _recent;
};
} // namespace Tessel::Scripts::Audio
