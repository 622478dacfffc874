/*
 * Checks how the mixer turns decibels into group volumes, where it falls silent and what it
 * refuses. The fixture's tests share the mixer from AudioMixer::Main(), so global state is reset
 * around each; the conversion test calls only static functions.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
class AudioMixerTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::GlobalState::ResetAll(); }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

TEST_F(AudioMixerTest, DecibelsSetTheGroupVolume)
{
    struct Case
    {
        float db;
        float gain;
    };
    // Gain is 10^(db/20): -20 gives 10^-1 = 0.1. At -79.9 that is still 1.0116e-4, but from -80
    // down the result is 0, not 1e-4.
    const Case cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
                          {-80, 0}, {-100, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.db);
        // The fixed 1e-7 leaves room where the gain is 0 and the relative part vanishes, yet is
        // too tight for 1e-4 to pass as silence.
        EXPECT_NEAR(AudioMixer::DecibelToLinear(c.db), c.gain, c.gain * 1e-3f + 1e-7f);
        ASSERT_TRUE(AudioMixer::Main().SetFloat("musicVolume", c.db));
        EXPECT_NEAR(AudioMixer::Main().GroupVolume("Music"), c.gain, c.gain * 1e-3f + 1e-7f);
        // The other group does not move.
        EXPECT_FLOAT_EQ(AudioMixer::Main().GroupVolume("Sound"), 1.0f);
    }
}

TEST_F(AudioMixerTest, ParametersReadBackClampedToTheSilentLevel)
{
    AudioMixer& m = AudioMixer::Main();
    float db = 1;
    ASSERT_TRUE(m.SetFloat("soundVolume", -100));
    ASSERT_TRUE(m.GetFloat("soundVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_FLOAT_EQ(m.GroupVolume("Sound"), 0.0f);
    ASSERT_TRUE(m.ClearFloat("soundVolume"));
    ASSERT_TRUE(m.GetFloat("soundVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(AudioMixerTest, UnknownParameterOrNotANumberIsRefused)
{
    LogCapture log;
    AudioMixer& m = AudioMixer::Main();
    EXPECT_FALSE(m.SetFloat("masterVolume", -10));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio mixer has no exposed parameter: masterVolume"));
    float db = 5;
    EXPECT_FALSE(m.GetFloat("masterVolume", db));
    EXPECT_FLOAT_EQ(db, 5.0f);
    EXPECT_FALSE(m.SetFloat("musicVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(m.GroupVolume("Music"), 1.0f);
}

TEST(DecibelConversion, LinearRoundTrip)
{
    for (float g : {1.0f, 0.5f, 0.1f, 0.001f})
        EXPECT_NEAR(AudioMixer::DecibelToLinear(AudioMixer::LinearToDecibel(g)), g, g * 1e-4f);
    // The logarithm of 0 is minus infinity and that of -1 is undefined, so both must land on the
    // silent level.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibel(0), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibel(-1), -80.0f);
}
} // namespace
