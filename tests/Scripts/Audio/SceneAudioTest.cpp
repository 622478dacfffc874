/*
 * Runs the full scene from FlowFixture on the silent backend and checks that its sound and music
 * players are wired up, that one music track carries on across screen changes, and that stored
 * switches apply at start. The backend's history tells how often the track was started, its list
 * of playing voices whether it is heard now.
 */
#include "Scripts/Audio/MusicBase.h"
#include "Scripts/Audio/SoundBase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <algorithm>

namespace
{
// The shipped scene's players, on the silent backend.
class SceneAudioTest : public FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::AudioClip::SetContentRoot(TESSEL_CONTENT_DIR);
        silent = engine::Audio::Silent();
        ASSERT_TRUE(silent);
        BonusTakenToday();
    }
    long MusicStarts() const
    {
        // The history keeps voices that have ended too, so a restarted track would count twice.
        const auto& h = silent->History();
        return std::count_if(h.begin(), h.end(), [](const auto& v) { return v.clip == "Music"; });
    }
    bool MusicPlays() const
    {
        const auto now = silent->Playing();
        return std::any_of(now.begin(), now.end(), [](const auto& v) { return v.clip == "Music" && v.loop; });
    }

    engine::SilentAudioBackend* silent = nullptr;
};

TEST_F(SceneAudioTest, OneTrackLoopsThroughTheMenuAndTheGame)
{
    Build();
    Frames(1);
    ASSERT_TRUE(objects.managers.sound && objects.managers.music);
    EXPECT_EQ(Tessel::Scripts::Audio::SoundBase::instance(), objects.managers.sound);
    EXPECT_EQ(Tessel::Scripts::Audio::MusicBase::instance(), objects.managers.music);
    EXPECT_TRUE(MusicPlays());

    classicButton->Press();
    // At 60 frames a second this is 720 frames, or 12 s.
    Frames(60 * 12); // longer than the track: it loops instead of ending
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
    EXPECT_TRUE(MusicPlays());
    manager->MainMenu();
    Frames(2);
    EXPECT_TRUE(MusicPlays());
    // Playing at both ends would not rule out a stop and a new start; the count does.
    EXPECT_EQ(MusicStarts(), 1); // never restarted by a screen change
}

TEST_F(SceneAudioTest, StoredSwitchesApplyWhenTheSceneStarts)
{
    // Stored before Build, because the players take up their switches as the scene starts.
    engine::PlayerPrefs::SetInt("Sound", 0);
    engine::PlayerPrefs::SetInt("Music", 0);
    Build();
    Frames(1);
    float sound = 0, music = 0;
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("soundVolume", sound));
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("musicVolume", music));
    EXPECT_FLOAT_EQ(sound, engine::AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(music, engine::AudioMixer::kSilentDb);
}
} // namespace
