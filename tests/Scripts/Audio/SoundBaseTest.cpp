/*
 * Checks how SoundBase chooses, limits, delays and records effects. Most tests run on the silent
 * backend and compare the names of started clips, moving time on with Frames at 60 frames a
 * second. A second fixture at the end plays one move through the real mixer on a dummy driver,
 * where voices take up real channels. Both build the player through AudioFixture, with the clips
 * the scene builder assigns.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/Audio/AudioFixture.h"
#include <cstdlib>
#include <nlohmann/json.hpp>

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

namespace
{
using Names = std::vector<std::string>;

class SoundBaseTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        sound = BuildSound();
        ASSERT_TRUE(sound);
        // The tests below index these arrays directly, so a wrong size has to stop them here.
        ASSERT_EQ(sound->combo.size(), 6u);
        ASSERT_EQ(sound->multiLine.size(), 3u);
    }
    SoundBase* sound = nullptr;
};

TEST_F(SoundBaseTest, TheSceneBuilderGivesEveryNamedClip)
{
    const std::pair<const char*, AudioClip*> named[] = {
        {"Click", sound->click},
        {"SwishIn", sound->swish.at(0)},
        {"SwishOut", sound->swish.at(1)},
        {"Coins", sound->coins},
        {"CoinsSpend", sound->coinsSpend},
        {"LuckySpin", sound->luckySpin},
        {"WarningTime", sound->warningTime},
        {"PlaceShape", sound->placeShape},
        {"FillEmpty", sound->fillEmpty},
        {"Alert", sound->alert},
    };
    for (const auto& [name, clip] : named)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f);
    }
    EXPECT_EQ(sound->combo.back()->name(), "Combo 6");
    EXPECT_EQ(sound->multiLine.front()->name(), "Lines 2");
    EXPECT_EQ(sound->audioSource.Get(), sound->GetComponent<engine::AudioSource>());
}

TEST_F(SoundBaseTest, OneShotsOverlapOnTheOneSource)
{
    sound->PlaySound(sound->placeShape);
    sound->PlaySound(sound->combo[0]);
    sound->PlaySound(sound->placeShape); // the same clip again does not cut the first short
    EXPECT_EQ(sound->audioSource->oneShotsPlaying(), 3);
    EXPECT_EQ(silent->Playing().size(), 3u);

    // Each ends on its own: the placing sound (0.18 s) before the combo sound (0.51 s).
    Frames(15);
    // 15 frames are 0.25 s: both placing sounds are over, the combo sound is not.
    EXPECT_EQ(sound->audioSource->oneShotsPlaying(), 1);
    EXPECT_EQ(Started(), (Names{"PlaceShape", "Combo 1", "PlaceShape"}));
}

TEST_F(SoundBaseTest, NoClipIsSilentWithoutALogLine)
{
    LogCapture log;
    sound->PlaySound(nullptr);
    sound->PlayLimitSound(nullptr);
    sound->PlayDelayed(nullptr, 0);
    // Gives the delayed call its turn; checked at once, the history would be empty even if it
    // played later.
    Frames(2);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundBaseTest, LimitedSoundStartsOncePerTenthOfASecond)
{
    AudioClip* a = sound->combo[0];
    AudioClip* b = sound->combo[1];
    sound->PlayLimitSound(a);
    sound->PlayLimitSound(a); // same step, same frame: once
    sound->PlayLimitSound(b); // another step: independent
    // The limit is kept for each clip, not for the player as a whole, so b starts although a is
    // blocked.
    EXPECT_EQ(Started(), (Names{"Combo 1", "Combo 2"}));

    Frames(5); // 0.083 s: still blocked
    sound->PlayLimitSound(a);
    EXPECT_EQ(Started().size(), 2u);

    // Seven frames since the first start, as the refused call at five frames did not begin a new
    // wait.
    Frames(2); // 0.117 s
    sound->PlayLimitSound(a);
    EXPECT_EQ(Started(), (Names{"Combo 1", "Combo 2", "Combo 1"}));
}

TEST_F(SoundBaseTest, LimitedClipIsReleasedEvenWhenThePlayerWasInactive)
{
    sound->PlayLimitSound(sound->combo[2]);
    sound->gameObject()->SetActive(false);
    // 12 frames are 0.2 s, twice the limit, all spent inactive. A release that needed the player
    // to be active would leave the clip blocked here.
    Frames(12);
    sound->gameObject()->SetActive(true);
    sound->PlayLimitSound(sound->combo[2]);
    EXPECT_EQ(Started(), (Names{"Combo 3", "Combo 3"}));
}

TEST_F(SoundBaseTest, ComboStepPicksItsClipAndTheLastRepeats)
{
    // The counter is a zero-based index held within the array: 5 is the sixth clip, 7 and 1000
    // stop at it, and -3 goes up to the first.
    const std::pair<int, const char*> cases[] = {
        {0, "Combo 1"}, {1, "Combo 2"}, {5, "Combo 6"}, {7, "Combo 6"}, {1000, "Combo 6"}, {-3, "Combo 1"},
    };
    for (const auto& [counter, name] : cases)
    {
        SCOPED_TRACE(counter);
        AudioClip* clip = sound->ComboClip(counter);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
    }
    // A shorter array set in the scene: its own last clip.
    sound->combo.resize(2);
    EXPECT_EQ(sound->ComboClip(7)->name(), "Combo 2");
    // A popup asking for the closing swish of a one-clip array gets none, and none plays nothing.
    sound->swish.resize(1);
    EXPECT_EQ(SoundBase::ClipAt(sound->swish, 0), sound->swish[0].Get());
    // ClipAt does not fall back to the last clip as ComboClip does; past the end it gives null,
    // which PlaySound accepts.
    EXPECT_EQ(SoundBase::ClipAt(sound->swish, 1), nullptr);
}

TEST_F(SoundBaseTest, EmptyClipArraysPlayNothingAndLog)
{
    sound->combo.clear();
    sound->multiLine.clear();
    LogCapture log;
    EXPECT_EQ(sound->ComboClip(3), nullptr);
    sound->PlayLinesClearedSound(3, 2);
    sound->PlaySoundsRandom(sound->combo);
    EXPECT_TRUE(Started().empty());
    // One line from ComboClip itself and one from PlayLinesClearedSound, which needs a combo clip
    // too.
    EXPECT_EQ(log.Count("SoundBase has no combo clips"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundBase: no clips to choose from"));
}

TEST_F(SoundBaseTest, MoreLinesAtOnceLayerAFullerSound)
{
    struct Case
    {
        int lines;
        int combo;
        Names started;
    };
    const Case cases[] = {
        {1, 0, {"Combo 1"}},
        {2, 0, {"Combo 1", "Lines 2"}},
        {3, 4, {"Combo 5", "Lines 3"}},
        {4, 9, {"Combo 6", "Lines 4"}},
        {6, 1, {"Combo 2", "Lines 4"}}, // more lines than layers: the fullest
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        silent->Clear();
        Frames(7); // past the limit of the case before
        sound->PlayLinesClearedSound(c.lines, c.combo);
        EXPECT_EQ(Started(), c.started);
    }
    // The layered clips grow with the lines they mark.
    EXPECT_LT(sound->multiLine[0]->length(), sound->multiLine[2]->length());
}

TEST_F(SoundBaseTest, DelayedSoundWaitsAtLeastOneFrame)
{
    sound->PlayDelayed(sound->swish[1], 0);
    // Even a delay of zero does not play inside the call.
    EXPECT_TRUE(Started().empty());
    Frames(2); // the routines' next turn
    EXPECT_EQ(Started(), (Names{"SwishOut"}));

    sound->PlayDelayed(sound->coins, 0.5f);
    // 28 frames are 0.467 s, just short of the delay; two more reach 0.5 s.
    Frames(28);
    EXPECT_EQ(Started().size(), 1u);
    Frames(2);
    EXPECT_EQ(Started(), (Names{"SwishOut", "Coins"}));
}

TEST_F(SoundBaseTest, DumpListsTheRecentSoundsNewestLastAndBounded)
{
    // With the coins this makes five more sounds than the list holds, so the oldest must have been
    // dropped.
    for (int i = 0; i < int(SoundBase::kRecentCount) + 4; ++i)
        sound->PlaySound(i % 2 ? sound->click : sound->placeShape);
    sound->PlaySound(sound->coins);
    nlohmann::json state;
    sound->DumpState(state);
    ASSERT_EQ(state["recentSounds"].size(), SoundBase::kRecentCount);
    EXPECT_EQ(state["recentSounds"].back(), "Coins");
    EXPECT_EQ(state["soundOn"], true);
    EXPECT_EQ(state["soundVolumeDb"], 0.0);
}
} // namespace

namespace
{
// The real mixer on SDL's dummy driver: silent, but the voices are real channels.
class SoundBaseDeviceTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // A driver already chosen in the environment is kept, and the flag tells TearDown whether
        // the variable is ours to remove. It must be set before UseDevice opens the audio.
        _setDriver = !std::getenv("SDL_AUDIODRIVER");
        if (_setDriver) setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A skip in SetUp still runs TearDown, so the variable is removed in that case too.
        if (!engine::Audio::UseDevice()) GTEST_SKIP() << "no audio driver";
    }
    void TearDown() override
    {
        scene.reset(); // the sources stop their voices while the device is still open
        // Closed before the variable goes and before the base fixture tears down.
        engine::Audio::Shutdown();
        if (_setDriver) unsetenv("SDL_AUDIODRIVER");
        AudioFixture::TearDown();
    }

private:
    bool _setDriver = false;
};

TEST_F(SoundBaseDeviceTest, OneClearingMoveSoundsTogetherOnTheDevice)
{
    SoundBase* sound = BuildSound();
    sound->PlaySound(sound->placeShape);
    sound->PlayLinesClearedSound(3, 2);
    sound->PlayLinesClearedSound(3, 2); // a second check within the limit adds nothing
    EXPECT_EQ(sound->audioSource->oneShotsPlaying(), 3);
    nlohmann::json state;
    sound->DumpState(state);
    EXPECT_EQ(state["recentSounds"], (nlohmann::json{"PlaceShape", "Combo 3", "Lines 3"}));
}
} // namespace
