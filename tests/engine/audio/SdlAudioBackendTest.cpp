#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/TestSounds.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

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
