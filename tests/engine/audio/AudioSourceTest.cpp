#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/engine/core/EngineFixture.h"
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

using namespace engine;

namespace
{
// A headless scene with one source on the silent backend and two clips: a 0.5 s click and a 2 s track.
class AudioSourceTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        click = AudioClip::Load(WriteTone("click", 0.5f));
        track = AudioClip::Load(WriteTone("track", 2.0f));
        ASSERT_TRUE(click && track);
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
        silent = Audio::Silent();
        ASSERT_TRUE(silent);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        RemoveTestSounds();
    }

    AudioClip* click = nullptr;
    AudioClip* track = nullptr;
    AudioSource* source = nullptr;
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioSourceTest, ClipLengthComesFromTheFile)
{
    EXPECT_EQ(click->format(), AudioClip::Format::Wav);
    EXPECT_NEAR(click->length(), 0.5f, 1e-3f);
    EXPECT_EQ(click->name(), "click");
    // One clip per file, however it is named; a path without extension is looked up under the content root.
    EXPECT_EQ(AudioClip::Load(click->file()), click);
    const std::string before = AudioClip::contentRoot();
    AudioClip::SetContentRoot(TESSEL_BINARY_DIR);
    EXPECT_EQ(AudioClip::Load(TestSoundsFolder() + "/click"), click);
    AudioClip::SetContentRoot(before);

    AudioClip* music = AudioClip::Load(WriteOggHeaders("music", 44100, 44100 * 3 / 2));
    ASSERT_TRUE(music);
    EXPECT_EQ(music->format(), AudioClip::Format::Ogg);
    EXPECT_NEAR(music->length(), 1.5f, 1e-4f);
}

// Only the headers are read: the length must still come out right where they sit far apart or among other
// chunks.
TEST_F(AudioSourceTest, ClipLengthIsReadFromTheHeadersAlone)
{
    // A WAV with a chunk of odd size (so padded) between its format and its samples.
    const std::string plain = WriteTone("plain", 0.25f);
    std::ifstream in(plain, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string list = std::string("LIST\x05\0\0\0", 8) + "abcde" + '\0';
    bytes.insert(36, list);
    const uint32_t riff = uint32_t(bytes.size() - 8);
    bytes.replace(4, 4, reinterpret_cast<const char*>(&riff), 4);
    const std::string chunked = TESSEL_BINARY_DIR "/" + TestSoundsFolder() + "/chunked.wav";
    std::ofstream(chunked, std::ios::binary) << bytes;

    const struct
    {
        std::string file;
        AudioClip::Format format;
        float length;
    } cases[] = {
        {chunked, AudioClip::Format::Wav, 0.25f},
        // The last page lies beyond the first 64 KiB, and with a long file, the first page before the
        // last 64.
        {WriteOggHeaders("long", 48000, 48000 * 200, 300 * 1024), AudioClip::Format::Ogg, 200.0f},
        {WriteOggHeaders("near", 22050, 22050, 65536 - 40), AudioClip::Format::Ogg, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        AudioClip* clip = AudioClip::Load(c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->format(), c.format);
        EXPECT_NEAR(clip->length(), c.length, 1e-3f);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapUntilTheyEnd)
{
    source->PlayOneShot(click);
    Frames(6); // 0.1 s
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(track);
    EXPECT_EQ(silent->oneShotCount(), 3);
    EXPECT_EQ(source->oneShotsPlaying(), 3);
    EXPECT_EQ(silent->Playing().size(), 3u);
    EXPECT_FLOAT_EQ(silent->History()[1].gain, 0.5f);
    EXPECT_FALSE(source->isPlaying()); // one-shots are not the main clip

    Frames(27); // 0.55 s: the first click is over, the second still sounds
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    Frames(30);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    Frames(120);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, MusicLoopsUntilStoppedAndFollowsItsGroup)
{
    source->SetClip(track);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->SetOutputGroup(AudioSource::kMusicGroup);
    source->Play();
    Frames(600); // 10 s, five times the track
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(silent->Playing().size(), 1u);
    EXPECT_TRUE(silent->Playing()[0].loop);
    EXPECT_FLOAT_EQ(silent->Playing()[0].gain, 0.8f);

    AudioMixer::Main().SetFloat("musicVolume", -80);
    EXPECT_FLOAT_EQ(silent->Playing()[0].gain, 0.0f);
    EXPECT_TRUE(source->isPlaying()); // muted, not stopped
    AudioMixer::Main().SetFloat("soundVolume", -80);
    AudioMixer::Main().SetFloat("musicVolume", -6.0206f);
    EXPECT_NEAR(silent->Playing()[0].gain, 0.4f, 1e-3f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent->Playing().empty());
}

TEST_F(AudioSourceTest, NonLoopingMainClipEnds)
{
    source->SetClip(click);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(40);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipIsSkippedWithALogLine)
{
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchSound"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip not found: Sounds/NoSuchSound"));
    source->PlayOneShot(nullptr);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_EQ(silent->History().size(), 0u);

    // A file that is not a sound is refused too.
    const std::string junk = std::string(TESSEL_BINARY_DIR) + "/" + TestSoundsFolder() + "/junk.wav";
    std::ofstream(junk) << "not a sound";
    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip is neither WAV nor OGG: " + junk));
}

TEST_F(AudioSourceTest, DisablingStopsEverythingAndEnablingPlaysOnAwake)
{
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click);
    source->gameObject()->SetActive(false);
    EXPECT_TRUE(silent->Playing().empty());
    // An inactive source plays nothing.
    source->PlayOneShot(click);
    EXPECT_EQ(silent->oneShotCount(), 1);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetPlayOnAwake(false);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DumpTellsWhatPlays)
{
    source->SetClip(track);
    source->SetLoop(true);
    source->SetVolume(0.25f);
    source->Play();
    source->PlayOneShot(click);
    nlohmann::json state;
    source->DumpState(state);
    EXPECT_EQ(state["audioClip"], "track");
    EXPECT_EQ(state["audioPlaying"], true);
    EXPECT_EQ(state["audioLoop"], true);
    EXPECT_FLOAT_EQ(state["audioVolume"].get<float>(), 0.25f);
    EXPECT_EQ(state["audioGroup"], "Sound");
    EXPECT_EQ(state["audioOneShots"], 1);
}

// The window opens the sound card off the main thread, a browser page at once on the first touch; either
// way the music that started silently moves to it, and a card that fails to open leaves everything playing
// silently as before.
TEST_F(AudioSourceTest, OpenedDeviceTakesOverTheMusic)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    const std::vector<std::pair<const char*, const char*>> cases = {{"dummy", "sdl"},
                                                                    {"no-such-driver", "silent"}};
    for (const bool inBackground : {true, false})
        for (const auto& [driver, backend] : cases)
        {
            SCOPED_TRACE(std::string(driver) + (inBackground ? " in the background" : " at once"));
            setenv("SDL_AUDIODRIVER", driver, 1);
            Audio::UseSilent();
            source->SetClip(track);
            source->SetLoop(true);
            source->Play();
            auto* effects = GameObject::Create("Effects")->AddComponent<AudioSource>();
            effects->PlayOneShot(track);
            if (inBackground)
            {
                Audio::UseDeviceInBackground();
                for (int i = 0; i < 1000 && Audio::deviceOpening(); ++i)
                {
                    Frames(1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            else
            {
                EXPECT_EQ(Audio::UseDevice(), std::string(backend) == "sdl");
            }
            EXPECT_FALSE(Audio::deviceOpening());
            EXPECT_STREQ(Audio::Backend().Name(), backend);
            EXPECT_TRUE(source->isPlaying());
            // A one-shot's voice belonged to the silent backend: after a switch it is let go, else it goes
            // on.
            EXPECT_EQ(effects->oneShotsPlaying(), std::string(backend) == "sdl" ? 0 : 1);
            source->Stop();
        }
    Audio::UseSilent();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
} // namespace
