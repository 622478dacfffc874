/*
 * Checks that the stored Sound and Music switches set the mixer levels, both when a player starts
 * and when a switch is flipped. On means 0 dB, off the mixer's silent level. Restart imitates a
 * second run with a new scene, a reset mixer and the store reopened from its folder, so levels
 * seen after it must come from disk.
 */
#include "engine/audio/AudioSource.h"
#include "tests/Scripts/Audio/AudioFixture.h"
#include <filesystem>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
constexpr float kSilent = engine::AudioMixer::kSilentDb;

class AudioSwitchTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // The process id keeps runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("tessel-audio-switch-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override
    {
        // The store moves to memory before its folder is deleted.
        engine::PlayerPrefs::OpenInMemory();
        AudioFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A new run: the scene gone, the mixer back at 0 dB, the store read again from its file.
    void Restart()
    {
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetActive(scene.get());
        // The old holder went with its scene; null makes the next Build call create a new one.
        players = nullptr;
        // Otherwise the levels from before the restart would still stand and hide a switch that
        // was not read back.
        engine::AudioMixer::Main().Reset();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }

    fs::path dir;
};

TEST_F(AudioSwitchTest, AbsentKeysMeanBothOn)
{
    // Starts away from 0 dB, so the zeros below must have been set by the players.
    engine::AudioMixer::Main().SetFloat("soundVolume", -30);
    engine::AudioMixer::Main().SetFloat("musicVolume", -30);
    BuildSound();
    MusicBase* music = BuildMusic();
    EXPECT_FLOAT_EQ(Db("soundVolume"), 0);
    EXPECT_FLOAT_EQ(Db("musicVolume"), 0);
    EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(AudioSwitchTest, MixerFollowsTheSwitchesAndTheyOutliveARestart)
{
    struct Case
    {
        bool sound;
        bool music;
    };
    const Case cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music));
        SoundBase* sound = BuildSound();
        MusicBase* music = BuildMusic();
        sound->SetSoundOn(c.sound);
        music->SetMusicOn(c.music);
        EXPECT_FLOAT_EQ(Db("soundVolume"), c.sound ? 0 : kSilent);
        EXPECT_FLOAT_EQ(Db("musicVolume"), c.music ? 0 : kSilent);

        Restart();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound"), c.sound ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Music"), c.music ? 1 : 0);
        BuildSound();
        BuildMusic();
        EXPECT_FLOAT_EQ(Db("soundVolume"), c.sound ? 0 : kSilent);
        EXPECT_FLOAT_EQ(Db("musicVolume"), c.music ? 0 : kSilent);
        // Drops the players but keeps the store, so the next case starts from this one's switches.
        Restart();
    }
}

TEST_F(AudioSwitchTest, MutedEffectsStillPlayButCannotBeHeard)
{
    engine::PlayerPrefs::SetInt("Sound", 0);
    SoundBase* sound = BuildSound();
    MusicBase* music = BuildMusic();
    EXPECT_FLOAT_EQ(Db("soundVolume"), kSilent);
    // Counted after the music has started, so the one new voice is the click.
    const size_t before = silent->History().size();
    sound->PlaySound(sound->click);
    ASSERT_EQ(silent->History().size(), before + 1);
    EXPECT_EQ(silent->History().back().gain, 0.0f);

    // A switch reaches the track that already plays, and the next effect.
    auto trackGain = [&]
    {
        // The looping voice is the music; the click is a one-shot.
        for (const auto& v : silent->Playing())
            if (v.loop) return v.gain;
        ADD_FAILURE() << "the music does not play";
        // A gain of -1 fails the checks below as well.
        return -1.0f;
    };
    EXPECT_GT(trackGain(), 0.0f);
    music->SetMusicOn(false);
    EXPECT_EQ(trackGain(), 0.0f);
    music->SetMusicOn(true);
    EXPECT_GT(trackGain(), 0.0f);
    sound->SetSoundOn(true);
    sound->PlaySound(sound->click);
    EXPECT_GT(silent->History().back().gain, 0.0f);
}
} // namespace
