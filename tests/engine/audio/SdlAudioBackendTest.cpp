#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/TestSounds.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// The real mixer on SDL's dummy driver: the device opens and channels play without a sound card.
class SdlAudioBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The caller's driver choice wins; a choice made here is taken back at the end.
        setDriver = !getenv("SDL_AUDIODRIVER");
        if (setDriver) setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!Audio::UseDevice()) GTEST_SKIP() << "no audio driver";
    }
    void TearDown() override
    {
        Audio::Shutdown();
        RemoveTestSounds();
        if (setDriver) unsetenv("SDL_AUDIODRIVER");
    }

    bool setDriver = false;
};

TEST_F(SdlAudioBackendTest, PlaysOverlappingVoicesAndStopsThem)
{
    AudioClip* tone = AudioClip::Load(WriteTone("sdl-tone", 3.0f, 22050));
    ASSERT_TRUE(tone);
    AudioBackend& b = Audio::Backend();
    EXPECT_STREQ(b.Name(), "sdl");
    const int first = b.Play(*tone, 1.0f, false);
    const int second = b.Play(*tone, 0.5f, true);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(b.IsPlaying(first));
    EXPECT_TRUE(b.IsPlaying(second));
    b.Stop(second);
    EXPECT_FALSE(b.IsPlaying(second));
    EXPECT_TRUE(b.IsPlaying(first));
    // Many more effects than channels still all start.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(b.Play(*tone, 0.1f, false), 0);
    b.StopAll();
    EXPECT_FALSE(b.IsPlaying(first));
}

// A clip the asset database owns can outlive the device that decoded it; freeing its data afterwards must
// not call into a mixer already unloaded.
TEST_F(SdlAudioBackendTest, AClipFreedAfterTheDeviceClosedFreesSafely)
{
    std::unique_ptr<AudioClip> clip = AudioClip::Open(WriteTone("sdl-kept", 0.5f, 22050));
    ASSERT_TRUE(clip);
    EXPECT_NE(Audio::Backend().Play(*clip, 1.0f, false), 0);
    ASSERT_TRUE(clip->native());
    Audio::Shutdown();
    clip.reset();
    EXPECT_TRUE(Audio::UseDevice()); // and the mixer loads again
}
} // namespace

// Trying a driver loads its libraries (a sound server's client brings a dozen): only drivers whose server or
// device is there are tried, in SDL's order, and the silent ones only when asked for by name.
TEST(SdlAudioBackendDrivers, OnlyDriversWithAServerOrDeviceAreTried)
{
    const std::vector<std::string> sdl = {"pulseaudio", "alsa", "sndio", "pipewire",
                                          "dsp",        "jack", "disk",  "dummy"};
    const struct
    {
        const char* what;
        std::map<std::string, std::string> env;
        std::set<std::string> paths;
        std::vector<std::string> tried;
    } cases[] = {
        {"nothing at all", {{"XDG_RUNTIME_DIR", "/run/user/7"}}, {}, {"jack"}},
        {"a desktop with a sound server",
         {{"XDG_RUNTIME_DIR", "/run/user/7"}, {"HOME", "/home/p"}},
         {"/run/user/7/pulse/native", "/run/user/7/pipewire-0", "/dev/snd"},
         {"pulseaudio", "alsa", "sndio", "pipewire", "jack"}},
        {"sound cards, no server",
         {{"XDG_RUNTIME_DIR", "/run/user/7"}},
         {"/dev/snd"},
         {"alsa", "sndio", "jack"}},
        {"a remote sound server", {{"PULSE_SERVER", "tcp:host"}}, {}, {"pulseaudio", "jack"}},
        {"an ALSA setup of the player's own",
         {{"HOME", "/home/p"}},
         {"/home/p/.asoundrc"},
         {"alsa", "sndio", "jack"}},
        {"an old sound device", {}, {"/dev/dsp"}, {"dsp", "jack"}},
        {"a pipewire socket in its own folder",
         {{"PIPEWIRE_RUNTIME_DIR", "/pw"}},
         {"/pw/pipewire-0"},
         {"pipewire", "jack"}},
    };
    for (const auto& c : cases)
    {
        SdlAudioBackend::Machine machine{[&](const char* name)
                                         {
                                             const auto it = c.env.find(name);
                                             return it == c.env.end() ? std::string() : it->second;
                                         },
                                         [&](const std::string& path) { return c.paths.count(path) > 0; }};
        EXPECT_EQ(SdlAudioBackend::DriversToTry(sdl, machine), c.tried) << c.what;
    }
}
