#pragma once

namespace engine
{
class GameObject;
}

namespace Tessel::Scripts::Audio
{
class MusicBase;
class SoundBase;

// The game's two players as the scene sets them up: the effects player with every named clip, and the
// music player with the looping track, each on a child object of its own with its own audio source.
class AudioPrefabs
{
public:
    static constexpr const char* kSoundName = "SoundBase";
    static constexpr const char* kMusicName = "MusicBase";
    static constexpr const char* kMusicTrack = "Sounds/Music";
    // Headroom: a clearing move starts the placing, combo and layered line sounds together, and the music
    // plays beneath them; at these volumes their summed peaks stay below full scale.
    static constexpr float kEffectsVolume = 0.45f;
    static constexpr float kMusicVolume = 0.5f;

    // Each opens its own construction scope, so the players wake with their clips set.
    static SoundBase* AddSoundBase(engine::GameObject* parent);
    static MusicBase* AddMusicBase(engine::GameObject* parent);
    // Loads the named clips into `player` from "Sounds/".
    static void AssignClips(SoundBase& player);
};
} // namespace Tessel::Scripts::Audio
