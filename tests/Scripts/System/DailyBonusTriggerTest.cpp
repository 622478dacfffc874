// When the main menu counts a new day for the daily bonus, and how the mode buttons wait for it.
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/System/FlowFixture.h"

using namespace Tessel::Scripts;
using System::Clock;
using namespace std::chrono;

class DailyBonusTriggerTest : public FlowFixture
{
protected:
    // Offsets count from the fixed kToday, 2026-03-10, so Day(-1) gives "2026-03-09" whatever the
    // machine's date is.
    static std::string Day(int offsetFromToday)
    {
        return Clock::FormatDate(sys_days{kToday} + days{offsetFromToday});
    }
};

TEST_F(DailyBonusTriggerTest, DueWhenTodayIsLaterThanTheStoredDay)
{
    struct Case
    {
        const char* name;
        const char* stored; // nullptr: key absent; "@N": today + N days
        bool enabled;
        bool due;
    };
    const Case cases[] = {
        {"first launch", nullptr, true, true},
        {"same day", "@0", true, false},
        {"next day", "@-1", true, true},
        {"a week later", "@-7", true, true},
        {"clock set back", "@1", true, false},
        {"disabled, first launch", nullptr, false, false},
        {"disabled, next day", "@-1", false, false},
    };
    // One scene serves all the rows, because the check looks at the stored day and the switch anew
    // on each call.
    Build();
    for (const Case& c : cases)
    {
        // Deleting first keeps the previous row's day from leaking into a row whose stored value
        // is nullptr.
        engine::PlayerPrefs::DeleteKey("DailyBonusDay");
        // Adding 1 to the pointer skips the '@', so "@-7" becomes -7 and stores "2026-03-03".
        if (c.stored) engine::PlayerPrefs::SetString("DailyBonusDay", Day(std::stoi(c.stored + 1)));
        manager->dailyBonusSettings->dailyBonusEnabled = c.enabled;
        EXPECT_EQ(manager->CheckDailyBonusConditions(), c.due) << c.name;
    }
}

// An unreadable day is read as yesterday, which is earlier than today, so the bonus comes out due
// just as on a first launch. "2026-13-01" has the right shape but no such month, and "2026-3-10"
// lacks the zero padding.
TEST_F(DailyBonusTriggerTest, AStoredDayThatDoesNotReadCountsAsAbsentWithAWarning)
{
    Build();
    // Text another machine's region might have written.
    for (const char* text : {"10/03/2026 00:00:00", "", "2026-13-01", "2026-3-10"})
    {
        engine::PlayerPrefs::SetString("DailyBonusDay", text);
        // A new capture for each text ties the warning to this read and not to an earlier one.
        engine::LogCapture log;
        EXPECT_EQ(System::GameManager::ReadDailyBonusDay(), sys_days{kToday} - days{1}) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DailyBonusDay")) << text;
        EXPECT_TRUE(manager->CheckDailyBonusConditions()) << text;
    }
}

TEST_F(DailyBonusTriggerTest, TheStoredDayReadsBackInItsOneForm)
{
    engine::PlayerPrefs::SetString("DailyBonusDay", "2026-03-09");
    EXPECT_EQ(System::GameManager::ReadDailyBonusDay(), sys_days{kToday} - days{1});
    EXPECT_EQ(Clock::FormatDate(sys_days{kToday}), "2026-03-10");
}

// No day is stored before Build, so the bonus is due and the block is set by the end of the first
// frame.
TEST_F(DailyBonusTriggerTest, FirstLaunchBlocksTheModeButtonsUntilTheDailyBonusHasShown)
{
    Build();
    Frames(1);
    EXPECT_TRUE(manager->blockButtons);

    // The press still goes through while blocked: it stores the mode, and only the screen change
    // is held back.
    classicButton->Press();
    // The mode is stored, but nothing opens.
    EXPECT_EQ(System::GameDataManager::GetGameMode(), EGameMode::Classic);
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);

    // The end of the menu's show opens the daily bonus; the end of the popup's show frees the buttons.
    ShowMenu();
    auto* popups = objects.managers.menuManager;
    ASSERT_NE(popups->GetPopupOpened<Popups::Daily::DailyBonus>(), nullptr);
    // Opening the popup is not enough to lift the block; these frames let its show animation run
    // to the end.
    Frames(30);
    EXPECT_FALSE(manager->blockButtons);
    popups->CloseAllPopups();
    Frames(30);
    classicButton->Press();
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
}

// Whether the bonus is due is checked again when the menu has finished showing. If it is not, no
// popup opens that could lift the block later, so the block has to go at that point.
TEST_F(DailyBonusTriggerTest, ABonusNoLongerDueWhenTheMenuHasShownFreesTheButtons)
{
    Build();
    Frames(1);
    ASSERT_TRUE(manager->blockButtons);
    // Collected by a script, or the clock moved back, before the menu finished showing.
    BonusTakenToday();
    ShowMenu();
    EXPECT_FALSE(manager->blockButtons);
    EXPECT_FALSE(objects.managers.menuManager->IsAnyPopupOpened());
}

TEST_F(DailyBonusTriggerTest, SameDayNeverBlocks)
{
    // The day must be stored before Build and the first frame, since the block is set by then.
    BonusTakenToday();
    Build();
    Frames(1);
    EXPECT_FALSE(manager->blockButtons);
    classicButton->Press();
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
}

TEST_F(DailyBonusTriggerTest, DisabledBonusNeverBlocks)
{
    // No day is stored here, so the switch alone keeps the block from being set.
    Build(false);
    Frames(1);
    EXPECT_FALSE(manager->blockButtons);
    adventureButton->Press();
    EXPECT_EQ(states->CurrentState(), EScreenStates::Map);
}

TEST_F(DailyBonusTriggerTest, ABlockOnlyHoldsOnTheMainMenu)
{
    Build();
    Frames(1);
    ASSERT_TRUE(manager->blockButtons);
    // The state is set directly because the mode buttons are blocked. The flag stays true, yet
    // OpenMap goes on, and with Timed stored it leads to Game and not to the map.
    states->SetCurrentState(EScreenStates::Map);
    System::GameDataManager::SetGameMode(EGameMode::Timed);
    manager->OpenMap();
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
}

TEST_F(DailyBonusTriggerTest, TheMenuAnimationEndingOffTheMainMenuDoesNothing)
{
    Build();
    Frames(1);
    states->SetCurrentState(EScreenStates::Map);
    manager->OnMainMenuAnimationEnded();
    // The bonus is due and the flag was set in the first frame; finding it still set shows that
    // the call left it alone on another screen.
    EXPECT_TRUE(manager->blockButtons);
}

TEST_F(DailyBonusTriggerTest, FirstLaunchTurnsTheTutorialOn)
{
    // The capture starts before Build so that it also holds whatever is logged during building and
    // the first frame.
    engine::LogCapture log;
    Build();
    Frames(1);
    EXPECT_TRUE(manager->isTutorialMode);
    EXPECT_TRUE(log.Contains("Tutorial mode set to True"));
}

TEST_F(DailyBonusTriggerTest, ACompletedTutorialStaysOff)
{
    // Completion is stored as 1 under "tutorial", and before Build, so the manager finds it when
    // it starts.
    System::GameManager::SetTutorialCompleted();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial"), 1);
    engine::LogCapture log;
    Build();
    Frames(1);
    EXPECT_FALSE(manager->isTutorialMode);
    EXPECT_FALSE(log.Contains("Tutorial mode set to"));
    // The explicit call proves that the message does get logged, so its absence above means the
    // mode was not set at startup.
    manager->SetTutorialMode(false);
    EXPECT_TRUE(log.Contains("Tutorial mode set to False"));
}
