/*
 * Checks that a vibration request is decided first by the stored VibrationLevel and then by the
 * device, and that the decision shows in the returned outcome, the device's request list and the
 * log. The tests set the preference and the headless device, trigger a vibration and compare. Both
 * are shared state, so the loops clear what the previous case left before they trigger again. The
 * last test reads the request history back through a component's dump and checks that its length
 * is capped.
 */
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/services/HeadlessHaptics.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>
#include <optional>

namespace
{
using Tessel::Scripts::System::HapticFeedback;
using Force = HapticFeedback::HapticForce;
using Outcome = HapticFeedback::Outcome;
// Compared with the logged text, so a change of wording in HapticFeedback has to be made here as
// well.
constexpr const char* kUnavailable =
    "Haptic feedback not available - system unsupported or permission denied";

class HapticFeedbackTest : public EngineFixture
{
protected:
    // Dereferences the service directly, so it can be used only while the headless haptics are
    // installed.
    engine::HeadlessHaptics& device() { return *engine::Services::headlessHaptics(); }
};

TEST_F(HapticFeedbackTest, SettingAndDeviceDecideWhatHappens)
{
    struct Case
    {
        std::optional<float> level; // none: the key is absent
        bool canVibrate;
        Outcome outcome;
        bool logged;
        // Makes the device turn down a request although it reports that it can vibrate.
        bool refuses = false;
    };
    const Case cases[] = {
        {std::nullopt, true, Outcome::Off, false}, // a fresh install: off, whatever the device
        {std::nullopt, false, Outcome::Off, false},     {0.0f, true, Outcome::Off, false},
        {0.01f, true, Outcome::Vibrated, false},        {1.0f, true, Outcome::Vibrated, false},
        {1.0f, false, Outcome::NotVibrated, true}, // no vibrator: said so, never "done"
        {1.0f, true, Outcome::NotVibrated, true, true},
    };
    for (const Case& c : cases)
    {
        // In the trace, -1 stands for an absent key, which differs from a stored level of 0.
        SCOPED_TRACE(::testing::Message() << (c.level ? *c.level : -1.0f) << " " << c.canVibrate);
        // Without this, the level stored by the case before would still be there when a case needs
        // the key absent.
        engine::PlayerPrefs::DeleteAll();
        if (c.level) engine::PlayerPrefs::SetFloat("VibrationLevel", *c.level);
        device().Clear();
        device().SetCanVibrate(c.canVibrate);
        device().SetRefuses(c.refuses);
        // Created afresh for each case and after its setup, so only lines logged by the trigger
        // are counted.
        engine::LogCapture log;
        EXPECT_EQ(HapticFeedback::TriggerHapticFeedback(Force::Light), c.outcome);
        // A refused request is not recorded by the device, so the last case expects an empty list
        // just like the cases that never vibrate.
        EXPECT_EQ(device().Requests().size(), c.outcome == Outcome::Vibrated ? 1u : 0u);
        EXPECT_EQ(log.Count(kUnavailable), c.logged ? 1 : 0);
        EXPECT_EQ(log.Count("Haptic feedback failed: the platform did not start the vibration"),
                  c.refuses ? 1 : 0);
        // The total rules out further messages: a refusal logs both lines, 1 + 1 = 2, a device
        // without a vibrator logs one, and the other cases log none.
        EXPECT_EQ(log.Lines().size(), (c.logged ? 1u : 0u) + (c.refuses ? 1u : 0u));
    }
}

TEST_F(HapticFeedbackTest, ForcePicksThePulseLength)
{
    engine::PlayerPrefs::SetFloat("VibrationLevel", 0.5f);
    device().SetCanVibrate(true);
    // Force(7) is none of the named forces used here and falls back to the pulse of Light, 50.
    const std::pair<Force, int64_t> cases[] = {
        {Force::Light, 50}, {Force::Medium, 100}, {Force::Heavy, 200}, {Force(7), 50}};
    for (const auto& [force, pulse] : cases)
    {
        SCOPED_TRACE(int(force));
        device().Clear();
        ASSERT_EQ(HapticFeedback::TriggerHapticFeedback(force), Outcome::Vibrated);
        ASSERT_EQ(device().Requests().size(), 1u);
        EXPECT_EQ(device().Requests()[0].pattern, (std::vector<int64_t>{0, pulse}));
        EXPECT_EQ(device().Requests()[0].repeat, -1);
    }
}

TEST_F(HapticFeedbackTest, HeadlessDesktopReportsNotVibratedAndTheDumpSaysWhatHappened)
{
    // The headless service as the game starts it: no vibrator.
    engine::PlayerPrefs::SetFloat("VibrationLevel", 1.0f);
    EXPECT_FALSE(HapticFeedback::IsSystemSupported());
    EXPECT_EQ(HapticFeedback::TriggerHapticFeedback(Force::Light), Outcome::NotVibrated);
    engine::PlayerPrefs::SetFloat("VibrationLevel", 0.0f);
    EXPECT_EQ(HapticFeedback::TriggerHapticFeedback(Force::Heavy), Outcome::Off);

    nlohmann::json state;
    // The component is created after both requests and still reports them, so the history belongs
    // to the class and not to an instance.
    engine::GameObject::Create("Managers")->AddComponent<HapticFeedback>()->DumpState(state);
    // The level was last set to 0, and the dump reflects that current value.
    EXPECT_EQ(state["vibrationOn"], false);
    EXPECT_EQ(state["vibrationSupported"], false);
    ASSERT_EQ(state["vibrations"].size(), 2u);
    // The oldest request comes first, and a request that was turned off is recorded too.
    EXPECT_EQ(state["vibrations"][0], (nlohmann::json{{"force", "Light"}, {"outcome", "not vibrated"}}));
    EXPECT_EQ(state["vibrations"][1], (nlohmann::json{{"force", "Heavy"}, {"outcome", "off"}}));

    for (int i = 0; i < 40; ++i)
        HapticFeedback::TriggerHapticFeedback(Force::Medium);
    // Two earlier requests and these 40 make 42, yet only kRecentCount are kept. The check needs
    // that cap to be no higher than 42.
    EXPECT_EQ(HapticFeedback::RecentRequests().size(), HapticFeedback::kRecentCount);
}
} // namespace
