// The daily bonus over the shipped scene and its seven-day reward table (10, 15, 20, 25, 30, 40, 60 coins):
// the cycle across days, gaps and its end, collecting exactly once, and nothing lost when a run ends with
// the popup open.
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Daily/DayHandle.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/LogCapture.h"
#include "engine/text/Text.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <optional>
#include <string>
#include <vector>

using namespace Tessel::Scripts;
using Popups::Daily::DailyBonus;
using System::Clock;
using namespace std::chrono;

namespace
{
// Frames run after a close. By then the popup has left the menu manager, and a second payment
// arriving late would show in the balance.
constexpr int kFlightFrames = 150;

class DailyBonusTest : public FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // The cycle test calls SetUp again after each of its cases, so the flag is written for
        // each fresh fixture and not just once per test.
        engine::PlayerPrefs::SetInt("tutorial", 1);
    }

    // Sets up what an earlier run would have saved, with the day given relative to Clock::Today().
    // Store(-1, 3) means streak 3 was collected yesterday. Both keys are deleted first, so an
    // absent argument leaves its key missing, which is not the same as storing 0.
    static void Store(std::optional<int> dayOffset, std::optional<int> streak)
    {
        engine::PlayerPrefs::DeleteKey("DailyBonusDay");
        engine::PlayerPrefs::DeleteKey("RewardStreak");
        if (dayOffset)
            engine::PlayerPrefs::SetString("DailyBonusDay",
                                           Clock::FormatDate(Clock::Today() + days{*dayOffset}));
        if (streak) engine::PlayerPrefs::SetInt("RewardStreak", *streak);
    }

    // Shows the popup straight through the menu manager without asking whether a bonus is due, so
    // a test can also look at a day that is already collected.
    DailyBonus* Open()
    {
        auto* popup = objects.managers.menuManager->ShowPopup<DailyBonus>();
        Frames(30);
        return popup;
    }

    // Turns the day cards into one string, a letter per card, so a whole row compares in one
    // expectation. The status value is the index into "LPC", so the letters must stay in the order
    // of the enum: 0 locked, 1 passed, 2 current. An empty handle gives "?" and fails the
    // comparison instead of crashing.
    static std::string Cards(const DailyBonus* popup)
    {
        std::string s;
        for (const auto& handle : popup->dayHandles)
            s += handle ? std::string(1, "LPC"[static_cast<int>(handle->DailyStatus())]) : std::string("?");
        return s;
    }

    static int Coins() { return Data::ResourceManager::Find("Coins")->GetValue(); }

    // Read what you need from the popup before calling this, since it is no longer open
    // afterwards.
    void CloseAndLand(DailyBonus* popup)
    {
        popup->Close();
        Frames(kFlightFrames);
    }
};

TEST_F(DailyBonusTest, TheCycleMovesOnOneDayPerNewDayWhateverTheGap)
{
    // The day shown is the stored streak plus one, counted from 0: streak 1 gives index 2, so two
    // cards are passed, the third is current and pays 20. A gap of seven days gives the same row
    // as a gap of one. An index outside the table goes back to the first day and does not wrap by
    // remainder: streak 9 gives 10, which pays 10 coins and not the 25 of index 3.
    const struct
    {
        const char* name;
        std::optional<int> dayOffset; // the stored day, from today
        std::optional<int> streak;
        const char* cards; // L locked, P passed, C current
        int reward;
    } cases[] = {
        {"first launch", std::nullopt, std::nullopt, "CLLLLLL", 10},
        {"second day", -1, 0, "PCLLLLL", 15},
        {"third day", -1, 1, "PPCLLLL", 20},
        {"a week's gap", -7, 1, "PPCLLLL", 20},
        {"after the last day", -1, 6, "CLLLLLL", 10},
        {"a streak past the table", -1, 9, "CLLLLLL", 10},
        {"a streak below -1", -1, -5, "CLLLLLL", 10},
    };
    for (const auto& c : cases)
    {
        Store(c.dayOffset, c.streak);
        Build();
        Frames(1);
        DailyBonus* popup = Open();
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(Cards(popup), c.cards) << c.name;
        EXPECT_TRUE(popup->due()) << c.name;
        // The reward is measured as a difference, so the starting balance does not matter.
        const int before = Coins();
        CloseAndLand(popup);
        EXPECT_EQ(Coins() - before, c.reward) << c.name;
        // The stored keys, the scene and the clock start afresh for the next case. The SetUp after
        // the last case is matched by the TearDown that GoogleTest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DailyBonusTest, ConsecutiveDaysThroughTheGameManager)
{
    Build();
    ShowMenu();
    std::vector<std::string> seen;
    // Unlike the other tests, this one never opens the popup itself. The menu brings up the first
    // one, and HandleDailyBonus the ones after it.
    for (int day = 0; day < 3; ++day)
    {
        Frames(30);
        auto* popup = objects.managers.menuManager->GetPopupOpened<DailyBonus>();
        ASSERT_NE(popup, nullptr) << "day " << day;
        // The mode buttons wait only until the popup has shown.
        EXPECT_FALSE(manager->blockButtons);
        seen.push_back(Cards(popup));
        CloseAndLand(popup);
        // Today's bonus is collected, so the condition is false until the clock moves on a day.
        // Only then is the manager asked to handle the next one.
        EXPECT_FALSE(manager->CheckDailyBonusConditions());
        Clock::Set(Clock::LocalNow() + days{1});
        manager->HandleDailyBonus();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CLLLLLL", "PCLLLLL", "PPCLLLL"}));
    // Three collections from an empty store write 0, 1 and 2. The last HandleDailyBonus call, for
    // a fourth day, leaves the streak at 2 because nothing has been collected for that day.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardStreak"), 2);
}

TEST_F(DailyBonusTest, CollectingPaysOnceHoweverOftenItIsAskedFor)
{
    Build();
    Frames(1);
    DailyBonus* popup = Open();
    const int before = Coins();
    popup->Close();
    // Credited at once, with the day and the streak.
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DailyBonusDay"), Clock::FormatDate(Clock::Today()));
    // The first collected day is stored as 0, so the default of -1 tells a written streak from a
    // missing one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardStreak", -1), 0);
    // Both repeats come before any frame has run, while the first close is still under way.
    popup->Close();
    popup->closeButton->Click();
    Frames(kFlightFrames);
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(objects.managers.menuManager->GetPopupOpened<DailyBonus>(), nullptr);
}

TEST_F(DailyBonusTest, OpeningWritesNothingSoARunEndingWithThePopupOpenLosesNoReward)
{
    Store(-1, 3);
    Build();
    Frames(1);
    DailyBonus* popup = Open();
    // The popup works out the new streak in memory, 3 + 1 = 4, while the stored day and streak
    // keep their old values until it is closed.
    EXPECT_EQ(popup->rewardStreak, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DailyBonusDay"), Clock::FormatDate(Clock::Today() - days{1}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardStreak"), 3);
    // Still due at the next start.
    EXPECT_TRUE(manager->CheckDailyBonusConditions());
}

TEST_F(DailyBonusTest, AClockSetBackShowsTheCollectedDayAndPaysNothing)
{
    // The stored day is tomorrow, as after collecting and then turning the clock back one day.
    // Streak 2 then means that days 1 to 3 are collected, so three cards are passed and none is
    // current. A due bonus with the same streak would move on to the fourth card.
    Store(1, 2);
    Build();
    Frames(1);
    DailyBonus* popup = Open();
    EXPECT_FALSE(popup->due());
    EXPECT_EQ(Cards(popup), "PPPLLLL");
    const int before = Coins();
    CloseAndLand(popup);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardStreak"), 2);
    EXPECT_EQ(objects.managers.menuManager->GetPopupOpened<DailyBonus>(), nullptr);
}

TEST_F(DailyBonusTest, EntriesShowTheirDayAndCountAndTheNextRewardItsWait)
{
    // The time is fixed because the wait runs to midnight: from 14:30 that is 9 h 30 min.
    Clock::Set(sys_days{kToday} + hours{14} + minutes{30});
    Build();
    Frames(1);
    DailyBonus* popup = Open();
    const auto* third = popup->dayHandles.at(2).Get();
    EXPECT_EQ(third->dayText->text(), "Day 3");
    EXPECT_EQ(third->coinsCountText->text(), "20");
    // The text depends on whether today is collected: before the close it names today's and
    // tomorrow's coins, after it the next reward and the time left.
    EXPECT_EQ(popup->NextRewardText(), "Today: 10 coins, tomorrow 15");
    popup->Close();
    EXPECT_EQ(popup->NextRewardText(), "Next reward: 15 coins in 9 h 30 min");
}

// The days read in the language's direction: day 1 on the left in English and on the right in Persian, the
// days after it following on the same side.
TEST_F(DailyBonusTest, InPersianTheDaysReadFromTheRight)
{
    Build();
    Frames(1);
    // Both languages use the same built scene, and the popup is opened anew after each choice. The
    // first close collects the bonus, so the second opening has nothing due, which does not matter
    // as only positions are compared.
    for (const bool persian : {false, true})
    {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Localization::LocalizationManager::ChooseLanguage(persian ? Localization::SystemLanguage::Persian
                                                                  : Localization::SystemLanguage::English);
        DailyBonus* popup = Open();
        ASSERT_TRUE(popup);
        ASSERT_GE(popup->dayHandles.size(), 2u);
        // The middle of a day's card on the screen, in x. If neither card has a rectangle both
        // give 0, and the strict comparisons below fail in either language.
        const auto centre = [&](size_t day)
        {
            const auto rect = engine::SceneDump::ScreenRect(popup->dayHandles.at(day)->gameObject());
            return rect ? rect->x + rect->width / 2 : 0.0f;
        };
        if (persian)
            EXPECT_GT(centre(0), centre(1));
        else
            EXPECT_LT(centre(0), centre(1));
        popup->Close();
        Frames(kFlightFrames);
    }
}
} // namespace
