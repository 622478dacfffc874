// The lucky spin over the shipped scene and spin settings (eight coin segments, 10 coins a paid spin): the
// free spin once a calendar day, the paid and the video spin, a wheel that always stops on a fair winner,
// and a prize paid exactly once.
#include "Scripts/Popups/Reward/LuckySpin.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Reward/RewardPopup.h"
#include "Scripts/Popups/Reward/RewardVisual.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/services/AdStandIn.h"
#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/platform/services/Services.h"
#include "engine/text/Text.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <cmath>
#include <string>

using namespace Tessel::Scripts;
using Popups::Reward::LuckySpin;
using Popups::Reward::RewardPopup;
using System::Clock;
using namespace std::chrono;

namespace
{
// That is 720 frames, against the 600 at which SpinToRest gives up, so a wheel that needs nearly
// all of its allowance still has 120 frames left for what follows.
constexpr int kSpinFrames = 60 * 12; // the longest spin, its winner's glow and the prize's opening

// Builds on the shared flow fixture: SetUp prepares stored state and the scene once, then each
// test opens the popup with Open and moves time itself through Frames. Nothing advances between
// those calls, so a check made straight after a click sees the state before the next frame.
class LuckySpinTest : public FlowFixture
{
protected:
    Popups::MenuManager* popups = nullptr;

    // The order matters. The base fixture comes first, the tutorial flag and the day's bonus are
    // stored before Build so the scene starts with them in place, and the menu manager is fetched
    // last because it is taken from the built objects.
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::PlayerPrefs::SetInt("tutorial", 1);
        BonusTakenToday();
        Build();
        Frames(1);
        popups = objects.managers.menuManager;
    }

    // Shows the popup and lets 30 frames pass so that it has started and settled before a test
    // touches its buttons. Tests that close the popup call this again for a new pointer and do not
    // go on using the old one.
    LuckySpin* Open()
    {
        auto* wheel = popups->ShowPopup<LuckySpin>();
        Frames(30);
        return wheel;
    }

    static int Coins() { return Data::ResourceManager::Find("Coins")->GetValue(); }
    static void SetCoins(int amount) { Data::ResourceManager::Find("Coins")->Set(amount); }

    // Runs until the wheel stands still.
    void SpinToRest(const LuckySpin* wheel)
    {
        // The frame limit keeps a wheel that never stops from hanging the test. The loop then ends
        // with isSpinning still true, which is why callers check the flag afterwards.
        for (int frame = 0; frame < 60 * 10 && wheel->isSpinning; ++frame)
            Frames(1);
    }

    static bool Shown(GUI::CustomButton* button) { return button->gameObject()->activeSelf(); }

    // Runs the spin out; the prize popup it opened, if any.
    RewardPopup* SpinOut()
    {
        // Runs the full count whatever the wheel is doing, so it works both right after a spin
        // starts and after SpinToRest. The result is null when no prize popup is open by then.
        Frames(kSpinFrames);
        return popups->GetPopupOpened<RewardPopup>();
    }
};

TEST_F(LuckySpinTest, TheFreeSpinComesOncePerCalendarDay)
{
    const struct
    {
        const char* name;
        const char* stored; // nullptr: never spun
        const char* now;
        bool free;
    } cases[] = {
        {"never spun", nullptr, "2026-03-10T12:00:00", true},
        {"earlier today", "2026-03-10T08:00:00", "2026-03-10T23:59:59", false},
        {"just before midnight, just after", "2026-03-10T23:59:00", "2026-03-11T00:01:00", true},
        {"a week ago", "2026-03-03T10:00:00", "2026-03-10T09:00:00", true},
        {"the clock set back", "2026-03-11T10:00:00", "2026-03-10T10:00:00", false},
        {"unreadable", "yesterday", "2026-03-10T10:00:00", true},
    };
    for (const auto& c : cases)
    {
        // Clearing the key first keeps one case's time out of the next and gives the "never spun"
        // case a truly absent key.
        engine::PlayerPrefs::DeleteKey("LastFreeSpinTime");
        if (c.stored) engine::PlayerPrefs::SetString("LastFreeSpinTime", c.stored);
        // The parsed value is dereferenced unchecked, so each "now" in the table must be a
        // readable time. The stored text goes in raw, which is what lets "yesterday" be a case.
        Clock::Set(*engine::WallClock::Parse(c.now));
        // The date decides, not the time elapsed: 23:59 to 00:01 is two minutes and gives a new
        // spin, while 08:00 to 23:59:59 gives none. A stored date later than today's also refuses,
        // so setting the clock back earns nothing, and unreadable text counts as never spun.
        EXPECT_EQ(LuckySpin::CanUseFreeSpinToday(), c.free) << c.name;
    }
}

TEST_F(LuckySpinTest, AFreeSpinWritesItsTimeAndTheNextOpeningOffersThePaidAndVideoSpins)
{
    // One minute before midnight, so the two-minute step at the end of the test crosses into the
    // next day.
    Clock::Set(sys_days{kToday} + hours{23} + minutes{59});
    LuckySpin* wheel = Open();
    EXPECT_TRUE(Shown(wheel->freeSpinButton.Get()));
    EXPECT_FALSE(Shown(wheel->buySpinButton.Get()));
    EXPECT_FALSE(Shown(wheel->rewardedAdButton.Get()));
    wheel->freeSpinButton->Click();
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastFreeSpinTime"), "2026-03-10T23:59:00");
    EXPECT_TRUE(wheel->isSpinning);
    // Twice in one opening spins once.
    wheel->FreeSpin();
    wheel->Spin();
    ASSERT_NE(SpinOut(), nullptr);
    popups->CloseAllPopups();
    Frames(30);

    LuckySpin* again = Open();
    EXPECT_FALSE(Shown(again->freeSpinButton.Get()));
    EXPECT_TRUE(Shown(again->buySpinButton.Get()));
    EXPECT_TRUE(Shown(again->rewardedAdButton.Get()));
    // Called directly because the button is hidden: the method has to refuse by itself and not
    // rely on the button being out of reach.
    again->FreeSpin();
    EXPECT_FALSE(again->isSpinning);
    popups->CloseAllPopups();
    Frames(30);

    // From 23:59 this lands after midnight on 11 March, and the free button returns although
    // hardly any time has passed.
    Clock::Set(Clock::LocalNow() + minutes{2});
    EXPECT_TRUE(Shown(Open()->freeSpinButton.Get()));
}

TEST_F(LuckySpinTest, APaidSpinNeedsItsPrice)
{
    // The price is 10, so 100 leaves 90, exactly 10 is enough and leaves 0, and 9 is refused with
    // the balance untouched.
    const struct
    {
        int coins;
        bool spins;
        int left;
    } cases[] = {{100, true, 90}, {10, true, 0}, {9, false, 9}};
    // Today's free spin is marked as used, so the popup opens on its paid offer.
    engine::PlayerPrefs::SetString("LastFreeSpinTime", Clock::FormatDateTime(Clock::LocalNow()));
    for (const auto& c : cases)
    {
        SetCoins(c.coins);
        LuckySpin* wheel = Open();
        wheel->BuySpin();
        EXPECT_EQ(wheel->isSpinning, c.spins) << c.coins;
        EXPECT_EQ(Coins(), c.left) << c.coins;
        // The price bursts from the middle of the button that paid it.
        engine::GameObject* burst = nullptr;
        // The burst is looked for among the wheel's siblings, since it is placed under the popup's
        // parent and not inside the popup.
        const engine::Transform* layer = wheel->transform()->parent();
        for (int i = 0; i < layer->childCount(); ++i)
            if (layer->GetChild(i)->gameObject()->name() == "CoinsSpendFX(Clone)")
                burst = layer->GetChild(i)->gameObject();
        EXPECT_EQ(burst != nullptr, c.spins) << c.coins;
        if (burst)
        {
            const auto from = engine::SceneDump::ScreenRect(burst);
            const auto button = engine::SceneDump::ScreenRect(wheel->buySpinButton->gameObject());
            // Both rectangles are optional and are dereferenced below, so a missing one has to end
            // the test here.
            ASSERT_TRUE(from && button);
            EXPECT_NEAR(from->center().x, button->center().x, 1.0f);
            EXPECT_NEAR(from->center().y, button->center().y, 1.0f);
        }
        // A running spin refuses to close, so it is played to its prize before the popups are
        // cleared for the next case. A refused purchase has nothing to play out.
        if (c.spins) SpinOut();
        popups->CloseAllPopups();
        Frames(30);
    }
}

TEST_F(LuckySpinTest, TheSameSeedGivesTheSameWinnerAndTheWinnerIsTheSegmentOnTop)
{
    std::vector<int> winners;
    std::vector<float> angles;
    for (int run = 0; run < 2; ++run)
    {
        // Without this the first run's stored time would make FreeSpin refuse in the second run.
        engine::PlayerPrefs::DeleteKey("LastFreeSpinTime");
        // Seeded before the popup opens, so random draws made while opening are repeated in both
        // runs too.
        engine::Random::InitState(7);
        LuckySpin* wheel = Open();
        wheel->FreeSpin();
        // The winner glows a while before the prize opens.
        SpinToRest(wheel);
        ASSERT_FALSE(wheel->isSpinning);
        EXPECT_EQ(wheel->rb->angularVelocity(), 0);
        winners.push_back(wheel->winner());
        angles.push_back(wheel->WheelAngle());
        // The winner glows, and it is the one nearest the pointer at the top.
        const auto* visual = wheel->rewards.at(static_cast<size_t>(wheel->winner())).Get();
        EXPECT_TRUE(visual->highlighted());
        const float step = 360.0f / static_cast<float>(wheel->rewards.size());
        // A segment's place is its own offset plus the wheel's turn. With eight segments the step
        // is 45, so winner 3 on a wheel at 230 gives 135 + 230 = 365, which wraps to 5 degrees
        // from the top.
        const float segmentAngle =
            std::fmod(step * static_cast<float>(wheel->winner()) + wheel->WheelAngle(), 360.0f);
        // Taking the smaller of the two ways round makes 350 count as 10. Half a step, 22.5
        // degrees, is the furthest a winner can be before its neighbour is nearer; the extra 0.01
        // absorbs rounding.
        EXPECT_LE(std::min(segmentAngle, 360 - segmentAngle), step / 2 + 0.01f);
        SpinOut();
        popups->CloseAllPopups();
        Frames(60);
    }
    EXPECT_EQ(winners[0], winners[1]);
    EXPECT_FLOAT_EQ(angles[0], angles[1]);
}

TEST_F(LuckySpinTest, SegmentsSitAnEqualTurnApartInTheSettingsOrder)
{
    LuckySpin* wheel = Open();
    ASSERT_EQ(wheel->rewards.size(), 8u);
    // These counts mirror the shipped spin settings in order, so changing the prizes there means
    // changing this list.
    const std::vector<int> shipped = {5, 50, 10, 25, 5, 100, 15, 20};
    for (size_t i = 0; i < wheel->rewards.size(); ++i)
    {
        const auto* visual = wheel->rewards[i].Get();
        EXPECT_NEAR(visual->transform()->localEulerAngles().z, 45.0f * static_cast<float>(i), 0.01f) << i;
        EXPECT_EQ(visual->countText->text(), std::to_string(shipped[i])) << i;
    }
    // At rest the first segment is on top.
    EXPECT_EQ(wheel->GetWinReward(), 0);
}

TEST_F(LuckySpinTest, AStartedSpinCannotBeClosedAwayAndItsPrizeIsPaidOnce)
{
    LuckySpin* wheel = Open();
    wheel->FreeSpin();
    Frames(20);
    wheel->Close();
    // The key is held for one frame and released in the next, so the press is seen as a complete
    // stroke.
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(popups->GetPopupOpened<LuckySpin>(), wheel);
    EXPECT_FALSE(wheel->IsClosing());

    RewardPopup* prize = SpinOut();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(popups->GetPopupOpened<LuckySpin>(), nullptr);
    // Read while the prize popup is already open, so the difference measured below can come only
    // from closing it.
    const int before = Coins();
    const int won = prize->count();
    EXPECT_GT(won, 0);
    prize->Close();
    // Credited at once, before the coins fly.
    EXPECT_EQ(Coins(), before + won);
    // The popup is still on its way out here, so a second Close and a click on its button both
    // reach it and must not pay again.
    prize->Close();
    prize->closeButton->Click();
    Frames(150);
    EXPECT_EQ(Coins(), before + won);
    EXPECT_EQ(popups->GetPopupOpened<RewardPopup>(), nullptr);
}

TEST_F(LuckySpinTest, AWheelWithoutDragStillStops)
{
    // The drag the brake starts from is read when the popup opens: a wheel built with none.
    LuckySpin* bare = popups->ShowPopup<LuckySpin>();
    // ShowPopup is called directly because Open would run 30 frames before the drag could be
    // changed.
    bare->spin->GetComponent<engine::RigidBody2D>()->SetAngularDrag(0);
    Frames(30);
    bare->FreeSpin();
    SpinToRest(bare);
    EXPECT_FALSE(bare->isSpinning);
    EXPECT_EQ(bare->rb->angularVelocity(), 0);
    EXPECT_NE(SpinOut(), nullptr);
}

TEST_F(LuckySpinTest, AWatchedVideoSpinsWithoutPriceOrDate)
{
    engine::PlayerPrefs::SetString("LastFreeSpinTime", "2026-03-10T08:00:00");
    LuckySpin* wheel = Open();
    Frames(40); // the video loads
    ASSERT_TRUE(wheel->rewardedHandler->offerUsable());
    const int before = Coins();
    wheel->rewardedAdButton->Click();
    // Plays the whole video at 60 frames a second, with ten frames to spare, before the ad is
    // closed.
    Frames(static_cast<int>(engine::LocalAdNetwork::kVideoSeconds * 60) + 10);
    engine::Services::localAds()->standIn()->Close();
    Frames(2);
    EXPECT_TRUE(wheel->isSpinning);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastFreeSpinTime"), "2026-03-10T08:00:00");
}

TEST_F(LuckySpinTest, TheMenuButtonOpensOneWheelAndMarksTheFreeSpin)
{
    ShowMenu();
    EXPECT_TRUE(menu->freeSpinMarker->activeSelf());
    // Each hiding and showing of the menu could hook the button up once more. After three rounds a
    // single click must still leave exactly one popup on the stack.
    for (int i = 0; i < 3; ++i)
    {
        menuGroup->SetActive(false);
        menuGroup->SetActive(true);
        ShowMenu();
    }
    menu->luckySpin->Click();
    Frames(30);
    EXPECT_EQ(popups->Stack().size(), 1u);
    LuckySpin* wheel = popups->GetPopupOpened<LuckySpin>();
    ASSERT_NE(wheel, nullptr);
    wheel->FreeSpin();
    SpinOut();
    EXPECT_FALSE(menu->freeSpinMarker->activeSelf());
}
} // namespace
