/*
 * Builds the effects and music players in code: a child object, an audio source set up for its
 * mixer group, then the player component. A construction scope stays open through each build, so
 * source settings and clips are in place before the hooks run. The effects source gets no clip of
 * its own, while the music source gets its track here.
 */
#include "Scripts/Audio/AudioPrefabs.h"
#include "Scripts/Audio/MusicBase.h"
#include "Scripts/Audio/SoundBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include <string>

namespace Tessel::Scripts::Audio
{
namespace
{
engine::AudioClip* Sound(const std::string& name)
{
    return engine::AudioClip::Load("Sounds/" + name);
}

// Loads "stem first" to "stem last", both included, such as "Combo 1" to "Combo 6". A clip that
// does not load is left out and the later ones move down, so an index matches its number only when
// all are present.
std::vector<SoundBase::Clip> Numbered(const std::string& stem, int first, int last)
{
    std::vector<SoundBase::Clip> clips;
    for (int n = first; n <= last; ++n)
        if (engine::AudioClip* clip = Sound(stem + " " + std::to_string(n))) clips.emplace_back(clip);
    return clips;
}

} // namespace

void AudioPrefabs::AssignClips(SoundBase& player)
{
    player.click = Sound("Click");
    // The order matters: index 0 is the appearing sound, index 1 the closing one.
    player.swish = {Sound("SwishIn"), Sound("SwishOut")};
    player.coins = Sound("Coins");
    player.coinsSpend = Sound("CoinsSpend");
    player.luckySpin = Sound("LuckySpin");
    player.warningTime = Sound("WarningTime");
    player.placeShape = Sound("PlaceShape");
    player.fillEmpty = Sound("FillEmpty");
    player.alert = Sound("Alert");
    player.combo = Numbered("Combo", 1, 6);
    player.multiLine = Numbered("Lines", 2, 4);
}

SoundBase* AudioPrefabs::AddSoundBase(engine::GameObject* parent)
{
    // Hooks wait until the clips are in place, as with content authored in the scene.
    engine::ConstructionScope scope;
    engine::GameObject* go = engine::GameObject::Create(kSoundName, parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetOutputGroup(engine::AudioSource::kSoundGroup);
    source->SetVolume(kEffectsVolume);
    source->SetPlayOnAwake(false);
    auto* player = go->AddComponent<SoundBase>();
    AssignClips(*player);
    return player;
}

MusicBase* AudioPrefabs::AddMusicBase(engine::GameObject* parent)
{
    engine::ConstructionScope scope;
    engine::GameObject* go = engine::GameObject::Create(kMusicName, parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetOutputGroup(engine::AudioSource::kMusicGroup);
    source->SetVolume(kMusicVolume);
    source->SetLoop(true);
    source->SetClip(engine::AudioClip::Load(kMusicTrack));
    source->SetPlayOnAwake(true);
    return go->AddComponent<MusicBase>();
}
} // namespace Tessel::Scripts::Audio
