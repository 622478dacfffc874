#include "engine/audio/MixerLibrary.h"
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace
{
// A machine without the mixer, or with a file of that name that is something else, plays silently: the
// load fails with a reason and leaves nothing half filled.
TEST(MixerLibraryTest, ALibraryThatIsMissingOrNotTheMixerGivesNoneAndSaysWhy)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"libtessel-no-such-mixer.so.0", "cannot load libtessel-no-such-mixer.so.0"},
        {"libm.so.6", "libm.so.6 has no Mix_Init"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(MixerLibrary::Load(error, c.file), nullptr) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Every function the table names exists under that name in the mixer Debian installs.
TEST(MixerLibraryTest, TheInstalledMixerHasEveryFunction)
{
    std::string error;
    const auto mix = MixerLibrary::Load(error);
    if (!mix && error.rfind("cannot load", 0) == 0) GTEST_SKIP() << error;
    EXPECT_NE(mix, nullptr) << error;
}
} // namespace
