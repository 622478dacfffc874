/*
 * Checks the platform services through their headless and desktop variants. The headless ones
 * record what they are asked to do, so a test can set a capability, make a call and read the
 * record back. The desktop ones depend on the machine, so their tests skip, compare with what the
 * service reports about itself, or set the environment first. The registry test switches the
 * shared set from headless to desktop and back, and the quit test works on global state that it
 * resets before and after.
 */
#include "engine/platform/services/Services.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/ApplicationQuit.h"
#include "engine/platform/services/DesktopHaptics.h"
#include "engine/platform/services/DesktopLocale.h"
#include "engine/platform/services/DesktopShare.h"
#include "engine/platform/services/Haptics.h"
#include "engine/platform/services/HeadlessHaptics.h"
#include "engine/platform/services/HeadlessLocale.h"
#include "engine/platform/services/HeadlessOpenUrl.h"
#include "engine/platform/services/HeadlessShare.h"
#include "engine/platform/services/Locale.h"
#include "engine/platform/services/Share.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace engine;

namespace
{
TEST(HapticsTest, HeadlessRecordsValidPatterns)
{
    HeadlessHaptics h;
    // Without a vibrator nothing vibrates, and the call says so.
    EXPECT_FALSE(h.CanVibrate());
    EXPECT_FALSE(h.Vibrate({0, 50}));
    EXPECT_TRUE(h.Requests().empty());

    h.SetCanVibrate(true);
    EXPECT_TRUE(h.Vibrate({0, 50}));
    EXPECT_TRUE(h.Vibrate({0, 200, 100, 50}, 2));
    ASSERT_EQ(h.Requests().size(), 2u);
    EXPECT_EQ(h.Requests()[0].pattern, (std::vector<int64_t>{0, 50}));
    // The first call gave no repeat index, so this is the default.
    EXPECT_EQ(h.Requests()[0].repeat, -1);
    EXPECT_EQ(h.Requests()[1].repeat, 2);

    h.SetCanVibrate(false);
    EXPECT_FALSE(h.Vibrate({0, 100}));
    // Still the two requests from before: a refused call is not recorded, and losing the vibrator
    // does not clear the record.
    EXPECT_EQ(h.Requests().size(), 2u);
}

TEST(HapticsTest, BadPatternsAreRefused)
{
    struct Case
    {
        std::vector<int64_t> pattern;
        int repeat;
        const char* reason;
    };
    // Lengths alternate between pause and pulse, starting with a pause. So {100} is only a pause,
    // and {0, 0, 0} has a pulse of zero length. In {0, 50} the valid indices are 0 and 1, which
    // makes 2 the first one past the end; -1 is the default, so -2 is the first negative value
    // refused.
    const Case cases[] = {
        {{}, -1, "Vibration pattern is empty"},
        {{0, -5}, -1, "Vibration pattern has a negative length"},
        {{100}, -1, "Vibration pattern has no pulse"},
        {{0, 0, 0}, -1, "Vibration pattern has no pulse"},
        {{0, 50}, 2, "Vibration repeat index outside the pattern: 2"},
        {{0, 50}, -2, "Vibration repeat index outside the pattern: -2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        LogCapture log;
        HeadlessHaptics h;
        // Vibrate also returns false without a vibrator, so one is switched on to leave the
        // pattern as the only cause of refusal.
        h.SetCanVibrate(true);
        EXPECT_FALSE(h.Vibrate(c.pattern, c.repeat));
        EXPECT_TRUE(h.Requests().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
    }
}

TEST(HapticsTest, DesktopWithoutAControllerCannotVibrate)
{
    DesktopHaptics h;
    if (h.CanVibrate()) GTEST_SKIP() << "a rumble controller is attached";
    EXPECT_FALSE(h.Vibrate({0, 50}));
}

TEST(ShareTest, JoinsTextsAndCallsCompletionOnce)
{
    HeadlessShare share;
    int calls = 0;
    bool result = false;
    share.ShareTexts({"Best score 1200", "Levels 14", "https://example.org/app"},
                     [&](bool ok)
                     {
                         ++calls;
                         result = ok;
                     });
    // Checked straight after the call, so the completion has to run before ShareTexts returns. The
    // lambda also holds references to locals of this test.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    ASSERT_EQ(share.Shared().size(), 1u);
    EXPECT_EQ(share.Shared()[0], "Best score 1200\nLevels 14\nhttps://example.org/app");
    EXPECT_EQ(Share::Join({}), "");
    EXPECT_EQ(Share::Join({"one"}), "one");

    // Unsupported: nothing goes out, and the completion still hears about it.
    share.SetSupported(false);
    share.ShareTexts({"x"},
                     [&](bool ok)
                     {
                         ++calls;
                         result = ok;
                     });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(result);
    EXPECT_EQ(share.Shared().size(), 1u);
    share.ShareTexts({"x"}, nullptr); // no completion is fine too
}

TEST(ShareTest, DesktopAlwaysCompletes)
{
    DesktopShare share;
    int calls = 0;
    bool result = false;
    share.ShareTexts({"a", "b"},
                     [&](bool ok)
                     {
                         ++calls;
                         result = ok;
                     });
    EXPECT_EQ(calls, 1);
    // Whether sharing works depends on the machine, so the result is compared with the service's
    // own answer instead of a fixed value.
    EXPECT_EQ(result, share.IsSupported());
}

namespace
{
// Puts an environment variable back as it was when the scope ends.
class RestoredEnv
{
public:
    explicit RestoredEnv(const char* name) : _name(name)
    {
        // The value is copied because the pointer from getenv may stop being valid once the
        // variable is changed. An unset variable leaves _value empty, which the destructor tells
        // apart from one set to an empty string.
        if (const char* value = getenv(name)) _value = value;
    }
    ~RestoredEnv()
    {
        if (_value)
            setenv(_name, _value->c_str(), 1);
        else
            unsetenv(_name);
    }
    // A copy would restore the same variable a second time, at the end of its own scope.
    RestoredEnv(const RestoredEnv&) = delete;
    RestoredEnv& operator=(const RestoredEnv&) = delete;

private:
    // Not owned: the name must outlive this object, as the string literals used below do.
    const char* _name;
    std::optional<std::string> _value;
};
} // namespace

TEST(LocaleTest, DesktopReadsTheSystemLanguage)
{
    // These must be built before the first unsetenv, or they would save the changed values. The
    // three variables cleared next can override LANG, so they have to be out of the way for LANG
    // to decide.
    const RestoredEnv language("LANGUAGE"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "fa_IR.UTF-8", 1);
    DesktopLocale locale;
    EXPECT_EQ(locale.LanguageCode(), "fa");
    EXPECT_EQ(locale.CountryCode(), "IR");
    // The same locale object must see this change, so the language cannot be fixed when the object
    // is built. The C locale names no language and gives an empty code.
    setenv("LANG", "C", 1);
    EXPECT_EQ(locale.LanguageCode(), "");
}

TEST(LocaleTest, HeadlessIsSettable)
{
    HeadlessLocale locale;
    EXPECT_EQ(locale.LanguageCode(), "en");
    locale.SetLanguage("fa", "IR");
    EXPECT_EQ(locale.LanguageCode(), "fa");
    EXPECT_EQ(locale.CountryCode(), "IR");
}

TEST(ServicesTest, RegistrySwitchesBetweenHeadlessAndDesktop)
{
    Services::UseHeadless();
    EXPECT_TRUE(Services::isHeadless());
    // The pointer is null when the registry is not headless, and the next line dereferences it.
    ASSERT_TRUE(Services::headlessHaptics());
    Services::headlessHaptics()->SetCanVibrate(true);
    Services::haptics().Vibrate({0, 100});
    EXPECT_EQ(Services::headlessHaptics()->Requests().size(), 1u);
    Services::headlessLocale()->SetLanguage("fa");
    EXPECT_EQ(Services::locale().LanguageCode(), "fa");
    Services::openUrl().Open("https://example.org");
    EXPECT_EQ(Services::headlessOpenUrl()->Opened().size(), 1u);

    // From here on openUrl() is the desktop opener, so only an address that is refused is tried;
    // an accepted one could open a browser during the test run.
    Services::UseDesktop();
    EXPECT_FALSE(Services::isHeadless());
    EXPECT_EQ(Services::headlessHaptics(), nullptr);
    EXPECT_EQ(Services::headlessShare(), nullptr);
    // A refused address never reaches the desktop browser either.
    LogCapture log;
    EXPECT_FALSE(Services::openUrl().Open("file:///tmp/x"));
    EXPECT_TRUE(log.Contains("Refusing to open address with scheme: file"));

    // Also leaves the registry headless for tests that run later in this process.
    Services::UseHeadless();
    EXPECT_EQ(Services::headlessHaptics()->Requests().size(), 0u); // a fresh set
}

TEST(ServicesTest, QuitAsksTheShellToEndTheRun)
{
    // Clears any earlier quit request, since the count below must be exactly 1.
    GlobalState::ResetAll();
    EXPECT_FALSE(ApplicationQuit::requested());
    ApplicationQuit::Request();
    EXPECT_TRUE(ApplicationQuit::requested());
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(ApplicationQuit::requestCount(), 1);
    // Keeps the quit request from reaching tests that run later.
    GlobalState::ResetAll();
}
} // namespace
