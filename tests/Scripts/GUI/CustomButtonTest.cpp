// The game's button: one press per half second, its sound and vibration, silence when disabled or blocked,
// the sunk look while held.
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>
#include <vector>

using Tessel::Scripts::Audio::SoundBase;
using Tessel::Scripts::GUI::CustomButton;
using Tessel::Scripts::System::HapticFeedback;

namespace
{
class CustomButtonTest : public EngineFixture
{
protected:
    SoundBase* sound = nullptr;
    CustomButton* button = nullptr;
    // Two counters, because the button has two click events, its own and that of the base Button.
    // A press has to raise both, and equally often.
    int ownClicks = 0;
    int baseClicks = 0;
    std::string audioRoot;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetFloat("VibrationLevel", 1);
        engine::Audio::UseSilent();
        // The content root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        audioRoot = engine::AudioClip::contentRoot();
        engine::AudioClip::SetContentRoot(TESSEL_CONTENT_DIR);
        HapticFeedback::ClearRecent();

        engine::GameObject* player = engine::GameObject::Create("Sound");
        player->AddComponent<engine::AudioSource>();
        sound = player->AddComponent<SoundBase>();
        sound->click = engine::AudioClip::Load("Sounds/Click");
        ASSERT_TRUE(sound->click);

        button = engine::GameObject::CreateWith<engine::RectTransform>("Play")->AddComponent<CustomButton>();
        button->onClick.AddListener([this] { ++ownClicks; });
        // CustomButton's own onClick hides the base member of the same name; the qualified name
        // reaches the base one.
        button->engine::Button::onClick.AddListener([this] { ++baseClicks; });
    }
    void TearDown() override
    {
        HapticFeedback::ClearRecent();
        EngineFixture::TearDown();
        engine::PlayerPrefs::DeleteAll();
        engine::AudioClip::SetContentRoot(audioRoot);
    }

    // Counts the plain click by name, so an override sound does not add to it. It needs the sound
    // player to be alive.
    int Sounds() const
    {
        int n = 0;
        for (const std::string& name : sound->recentSounds())
            n += name == sound->click->name();
        return n;
    }
    static int Vibrations() { return static_cast<int>(HapticFeedback::RecentRequests().size()); }
    nlohmann::json Dump() const
    {
        nlohmann::json state;
        button->DumpState(state);
        return state;
    }
};
} // namespace

TEST_F(CustomButtonTest, APressCountsOnceWithinTheCooldownAndEachGivesOneSoundAndVibration)
{
    struct Case
    {
        const char* name;
        std::vector<float> pressesAt; // seconds from the first
        int presses;                  // taken, each with its sound and vibration
    };
    // In the last case 0 is taken, 0.3 falls into its cooldown, 0.55 is taken, 0.7 falls into the
    // second and 1.1 is taken. The press at 0.55 counts although it comes 0.25 s after the one at
    // 0.3, so a refused press does not lengthen the wait.
    const Case cases[] = {
        {"one press", {0}, 1},
        {"double tap 0.3 s apart", {0, 0.3f}, 1},
        {"three quick taps", {0, 0.1f, 0.2f}, 1},
        {"again after 0.6 s", {0, 0.6f}, 2},
        {"tapping through two cooldowns", {0, 0.3f, 0.55f, 0.7f, 1.1f}, 3},
    };
    for (const Case& c : cases)
    {
        ownClicks = baseClicks = 0;
        // The player's list carries over from the cases before, so the difference is compared; the
        // vibrations are simply cleared.
        const int soundsBefore = Sounds();
        HapticFeedback::ClearRecent();
        float now = 0;
        for (float at : c.pressesAt)
        {
            // Adding a half rounds to the nearest frame: 0.3 s gives 18, where a float just below
            // 18 would be cut to 17.
            Frames(static_cast<int>((at - now) * 60 + 0.5f));
            now = at;
            button->Click();
        }
        EXPECT_EQ(ownClicks, c.presses) << c.name;
        EXPECT_EQ(baseClicks, c.presses) << c.name;
        EXPECT_EQ(Sounds() - soundsBefore, c.presses) << c.name;
        EXPECT_EQ(Vibrations(), c.presses) << c.name;
        for (const auto& request : HapticFeedback::RecentRequests())
            EXPECT_EQ(request.force, HapticFeedback::HapticForce::Light) << c.name;
        Frames(40); // past the last cooldown before the next case
    }
}

TEST_F(CustomButtonTest, TheDumpShowsTheCooldownUntilItEnds)
{
    EXPECT_EQ(Dump()["isClicked"], false);
    button->Click();
    // 12 frames are 0.2 s, leaving 0.3 s of the half second; the tolerance is a little more than
    // one frame.
    Frames(12);
    const nlohmann::json during = Dump();
    EXPECT_EQ(during["isClicked"], true);
    EXPECT_NEAR(during["cooldownRemaining"].get<float>(), 0.3f, 0.02f);
    EXPECT_EQ(during["interactable"], true);
    // 32 frames in all, about 0.53 s, so the cooldown has just ended.
    Frames(20);
    EXPECT_EQ(Dump()["isClicked"], false);
    EXPECT_EQ(Dump()["cooldownRemaining"], 0.0f);
}

TEST_F(CustomButtonTest, ADisabledOrBlockedButtonIsSilentAndStartsNoCooldown)
{
    button->SetInteractable(false);
    button->Click();
    // The two reasons are tried one at a time: first disabled but not blocked, then blocked but
    // enabled. Either is enough to refuse the press.
    CustomButton::BlockInput(true);
    button->SetInteractable(true);
    button->Click();
    EXPECT_EQ(ownClicks + baseClicks, 0);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(Vibrations(), 0);
    EXPECT_FALSE(button->isClicked);

    // The block belongs to the class, not to this button, so it has to be lifted again.
    CustomButton::BlockInput(false);
    button->Click();
    EXPECT_EQ(ownClicks, 1) << "usable at once when unblocked";
}

TEST_F(CustomButtonTest, TheOverrideSoundReplacesTheClick)
{
    engine::AudioClip* coins = engine::AudioClip::Load("Sounds/Coins");
    ASSERT_TRUE(coins);
    button->overrideClickSound = coins;
    button->Click();
    EXPECT_EQ(Sounds(), 0);
    ASSERT_FALSE(sound->recentSounds().empty());
    // The override plays through the same sound player, which is why it shows up as the newest
    // entry of its list.
    EXPECT_EQ(sound->recentSounds().back(), coins->name());
}

TEST_F(CustomButtonTest, APressWorksWithoutASoundPlayer)
{
    engine::Object::DestroyImmediate(sound->gameObject());
    // The component went with its object, and the fixture's pointer must not outlive it.
    sound = nullptr;
    button->Click();
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(Vibrations(), 1);
}

TEST_F(CustomButtonTest, TheCooldownEndsWhileTheGameIsPausedAndWhenTheButtonShowsAgain)
{
    engine::Time::SetTimeScale(0);
    button->Click();
    // About 0.58 s of real frame time, while scaled time stands still. A cooldown counted in
    // scaled time would not end here.
    Frames(35);
    button->Click();
    EXPECT_EQ(ownClicks, 2) << "a paused game's popup buttons stay usable";

    engine::Time::SetTimeScale(1);
    Frames(35);
    // The third press starts a cooldown that hiding the button has to cancel, as no frame runs
    // before the fourth.
    button->Click();
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    button->Click();
    EXPECT_EQ(ownClicks, 4) << "hidden during its cooldown, fresh when shown";
}

TEST_F(CustomButtonTest, AHeldButtonSinksAndComesBackEvenWhenEveryTweenIsKilled)
{
    // Placed by its top-left corner, as the menus place buttons: it still sinks towards its centre.
    auto* rect = engine::RectTransform::Of(button);
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({200, 100});
    // Read after pivot and size are set, so the differences below measure the press alone.
    const engine::Vector3 rest = rect->localPosition();
    engine::PointerEventData press;
    button->OnPointerDown(press);
    Frames(10);
    const float sunk = 1 - CustomButton::kPressedScale;
    EXPECT_NEAR(rect->localScale().x, CustomButton::kPressedScale, 1e-4f);
    // The centre of a 200 by 100 button lies 100 right of and 50 below its top-left pivot. To
    // shrink around the centre, the pivot moves towards it by the lost share of that distance: at
    // a scale of 0.9 it would be 10 right and 5 down.
    EXPECT_NEAR(rect->localPosition().x - rest.x, 100 * sunk, 1e-3f);
    EXPECT_NEAR(rect->localPosition().y - rest.y, -50 * sunk, 1e-3f);
    EXPECT_EQ(Dump()["pressed"], true);

    button->OnPointerUp(press);
    // Killed straight after the release, before a frame has run, so a return that relied on a
    // tween would leave the button sunk.
    engine::TweenManager::KillAll(false); // what a restart pressed by this very button does
    Frames(10);
    // Compared exactly, not within a tolerance: a small remainder would add up over many presses.
    EXPECT_EQ(rect->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(rect->localPosition(), rest);
    EXPECT_EQ(Dump()["pressed"], false);

    button->SetInteractable(false);
    button->OnPointerDown(press);
    Frames(10);
    EXPECT_EQ(button->transform()->localScale(), engine::Vector3(1, 1, 1))
        << "a disabled button does not move";
}
