/*
 * Checks two small components that play through the SoundBase player: one steps through a list of
 * clips, one call at a time, the other plays its clip when its object is enabled. The player is
 * built first and the history cleared, so the names compared are the components' own.
 */
#include "Scripts/Audio/PlayOneSound.h"
#include "Scripts/Audio/UISoundSequence.h"
#include "tests/Scripts/Audio/AudioFixture.h"

namespace
{
using Names = std::vector<std::string>;
using Tessel::Scripts::Audio::PlayOneSound;
using Tessel::Scripts::Audio::UISoundSequence;

class SoundComponentsTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        sound = BuildSound();
        silent->Clear();
    }
    SoundBase* sound = nullptr;
};

TEST_F(SoundComponentsTest, SequencePlaysItsClipsInTurn)
{
    auto* sequence = engine::GameObject::Create("Stars")->AddComponent<UISoundSequence>();
    sequence->PlaySound(); // no clips: nothing
    EXPECT_TRUE(Started().empty());

    sequence->clips = {sound->combo[0], sound->combo[1], sound->combo[2]};
    // Five calls over three clips go round once and end on the second.
    for (int i = 0; i < 5; ++i)
        sequence->PlaySound();
    EXPECT_EQ(Started(), (Names{"Combo 1", "Combo 2", "Combo 3", "Combo 1", "Combo 2"}));

    // The array shrinks under the index: it starts over instead of reading past the end.
    sequence->clips.resize(1);
    sequence->PlaySound();
    EXPECT_EQ(Started().back(), "Combo 1");
    // With one clip left, the next index wraps straight back to 0.
    EXPECT_EQ(sequence->index(), 0);
}

TEST_F(SoundComponentsTest, OneSoundPlaysEachTimeItIsEnabled)
{
    engine::GameObject* banner = engine::GameObject::Create("Banner");
    // Inactive before the component is added, so that adding it does not count as enabling and the
    // clip is set before the first sound.
    banner->SetActive(false);
    banner->AddComponent<PlayOneSound>()->clip = sound->coins;
    EXPECT_TRUE(Started().empty());
    banner->SetActive(true);
    banner->SetActive(false);
    banner->SetActive(true);
    EXPECT_EQ(Started(), (Names{"Coins", "Coins"}));
}
} // namespace
