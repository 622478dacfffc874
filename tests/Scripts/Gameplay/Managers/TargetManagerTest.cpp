#include "Scripts/GUI/Labels/TargetPanel.h"
#include "Scripts/Gameplay/FX/BonusAnimation.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "tests/Scripts/Gameplay/Managers/TargetFixture.h"
#include <nlohmann/json.hpp>

using Tessel::Scripts::Gameplay::FX::BonusAnimation;

namespace
{
int ActiveFlights()
{
    int n = 0;
    for (BonusAnimation* b : engine::FindObjectsOfType<BonusAnimation>(true))
        n += b->gameObject()->activeInHierarchy();
    return n;
}
} // namespace

class TargetManagerTest : public TargetFixture
{
};

TEST_F(TargetManagerTest, ClearedBonusesFlyToTheirEntryAndCountDownWhenTheyLand)
{
    OpenLevel("CollectItems", {{"Star", 3}, {"Heart", 2}});
    ASSERT_TRUE(Entry<BonusEntry>("Star"));
    EXPECT_EQ(Entry<BonusEntry>("Star")->CountText(), "3");
    EXPECT_EQ(Entry<BonusEntry>("Heart")->CountText(), "2");

    PutRow(7);
    field->GetCell(7, 1)->SetBonus(BonusOf("Star"));
    field->GetCell(7, 5)->SetBonus(BonusOf("Star"));
    Placed(8); // the clearing has begun: both stars are on their way, nothing counted yet
    EXPECT_EQ(Flying(), 2);
    EXPECT_EQ(ActiveFlights(), 2);
    EXPECT_EQ(Remaining("Star"), 3);
    EXPECT_TRUE(targets->IsAnimationPlaying());
    // The rules count them at the clear: a piece dealt now is offered only the one star still wanted.
    EXPECT_EQ(Wanted("Star"), 1);
    EXPECT_EQ(Tessel::Scripts::Gameplay::ShapeSpawnInputs::Current().GetTargets(), &targets->WantedTargets());

    Frames(kMoveFrames);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(ActiveFlights(), 0); // back in their pool
    EXPECT_EQ(Remaining("Star"), 1);
    EXPECT_EQ(Remaining("Heart"), 2);
    EXPECT_EQ(Entry<BonusEntry>("Star")->CountText(), "1");
    EXPECT_FALSE(Entry<BonusEntry>("Star")->IsChecked());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);

    // A bonus at the crossing of a cleared row and column counts once for each line.
    PutRow(3, 2);
    PutColumn(2, 3);
    PutBonus(3, 2, "Heart");
    Placed();
    EXPECT_EQ(Remaining("Heart"), 0);
    EXPECT_TRUE(Entry<BonusEntry>("Heart")->IsChecked());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing) << "the star target is still open";
}

TEST_F(TargetManagerTest, TheLossCheckCountsBonusesStillOnTheirWayAndWinsOnce)
{
    OpenLevel("CollectItems", {{"Star", 3}});
    PutRow(7);
    field->GetCell(7, 0)->SetBonus(BonusOf("Star"));
    field->GetCell(7, 7)->SetBonus(BonusOf("Star"));
    Placed(20);
    // The last star is cleared while the first two still fly: the level will be complete.
    PutRow(5);
    field->GetCell(5, 3)->SetBonus(BonusOf("Star"));
    Placed(12);
    EXPECT_GT(Remaining("Star"), 0);
    EXPECT_FALSE(targets->IsLevelComplete());
    EXPECT_TRUE(targets->TargetsMet());
    EXPECT_TRUE(targets->WillLevelBeComplete());
    Frames(kMoveFrames * 2);
    EXPECT_EQ(Remaining("Star"), 0);
    EXPECT_TRUE(targets->IsLevelComplete());
    EXPECT_EQ(Count(EGameState::WinWaiting), 1);
    EXPECT_EQ(Count(EGameState::PreWin), 1);
    EXPECT_EQ(Tessel::Scripts::System::GameDataManager::GetLevelNum(), levelAsset->Number() + 1);
}

TEST_F(TargetManagerTest, AMetTargetStaysMetWhileTheOthersAreStillWanted)
{
    OpenLevel("CollectItems", {{"Star", 1}, {"Gem", 1}});
    PutRow(7);
    field->GetCell(7, 2)->SetBonus(BonusOf("Star"));
    Placed();
    EXPECT_EQ(Remaining("Star"), 0);
    EXPECT_TRUE(Entry<BonusEntry>("Star")->IsChecked());
    EXPECT_FALSE(targets->WillLevelBeComplete());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);

    // More of a met kind count nothing below 0 and win nothing by themselves.
    PutRow(6);
    field->GetCell(6, 4)->SetBonus(BonusOf("Star"));
    Placed();
    EXPECT_EQ(Remaining("Star"), 0);
    EXPECT_EQ(Count(EGameState::PreWin), 0);

    PutRow(5);
    field->GetCell(5, 4)->SetBonus(BonusOf("Gem"));
    Placed(kMoveFrames * 2);
    EXPECT_EQ(Count(EGameState::PreWin), 1);
}

TEST_F(TargetManagerTest, TheScoreBarStartsEmptyAndFillsWithThePointsOfEachMove)
{
    OpenLevel("Score", {{"Score", 500}});
    auto* bar = Entry<ScoreEntry>("Score");
    ASSERT_TRUE(bar);
    Frames(60); // long past any start animation: registering must not have filled it
    EXPECT_FLOAT_EQ(bar->BarValue(), 0);
    EXPECT_FLOAT_EQ(bar->BarMax(), 500);
    EXPECT_EQ(bar->CountText(), "0");

    // Two lines at combo 1: 2 × ScorePerLine × 1 = 20 points.
    PutRow(7);
    PutRow(6);
    Placed(8 + 6); // the clearing and the score's 0.1 s wait are over
    Frames(36);    // the bar's half-second fill is over
    EXPECT_EQ(Remaining("Score"), 480);
    EXPECT_EQ(Wanted("Score"), 480);
    EXPECT_NEAR(bar->BarValue(), 20, 0.01);
    EXPECT_EQ(bar->CountText(), "20");
}

TEST_F(TargetManagerTest, ZeroAndNegativeGoalsAreNotRunAndALevelWithoutGoalsIsNeverComplete)
{
    OpenLevel("CollectItems", {{"Star", 0}, {"Heart", -2}, {"Gem", 1}});
    ASSERT_EQ(targets->GetTargets().size(), 1u);
    EXPECT_TRUE(Running("Gem"));
    // The negative goal is shown, the zero one is not.
    const auto* panel = engine::FindObjectOfType<Tessel::Scripts::GUI::Labels::TargetPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->EntryCount(), 2u);

    OpenLevel("CollectItems", {});
    EXPECT_TRUE(targets->GetTargets().empty());
    EXPECT_FALSE(targets->IsLevelComplete());
    EXPECT_FALSE(targets->WillLevelBeComplete());
}

TEST_F(TargetManagerTest, BonusesInFlightAreDroppedByARestartAndByLeavingTheGame)
{
    for (const bool leave : {false, true})
    {
        SCOPED_TRACE(leave ? "leaving for the map" : "restarting");
        OpenLevel("CollectItems", {{"Star", 3}});
        PutRow(7);
        for (int c : {0, 3, 6})
            field->GetCell(7, c)->SetBonus(BonusOf("Star"));
        Placed(16);
        ASSERT_GT(ActiveFlights(), 0);
        if (leave)
            manager->MainMenu();
        else
            manager->RestartLevel();
        Frames(kMoveFrames);
        EXPECT_EQ(ActiveFlights(), 0) << "no bonus left in mid-air";
        EXPECT_EQ(Flying(), 0);
        if (!leave)
        {
            EXPECT_EQ(Remaining("Star"), 3) << "the new game starts from the level's goals";
        }
        states->SetCurrentState(EScreenStates::MainMenu);
        Frames(2);
    }
}

TEST_F(TargetManagerTest, TimeRunningOutWinsWithEveryGoalMetAndLosesOtherwise)
{
    using Tessel::Scripts::Gameplay::Managers::TimerManager;
    for (const bool met : {true, false})
    {
        SCOPED_TRACE(met ? "goal met" : "goal open");
        statuses.clear();
        OpenLevel("CollectItems", {{"Star", 1}, {"Heart", 1}}, true, 3);
        if (met)
        {
            // The last goals clear just before the time is up, on a combo whose text holds the loss check
            // back: the time runs out while their bonuses still fly, and they count.
            auto* timer = engine::FindObjectOfType<TimerManager>();
            ASSERT_TRUE(timer);
            // The countdown ends as its whole seconds reach 0: some 0.3 s from here.
            for (int i = 0; i < 60 * 4 && timer->remainingTime > 1.3f; ++i)
                Frames(1);
            ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
            level->comboCounter = 1;
            PutRow(7);
            field->GetCell(7, 1)->SetBonus(BonusOf("Star"));
            field->GetCell(7, 5)->SetBonus(BonusOf("Heart"));
            Placed(1);
            Frames(20);
            EXPECT_GT(Flying(), 0) << "the time ran out while the bonuses were on their way";
        }
        Frames(60 * 4);
        EXPECT_EQ(Count(EGameState::PreWin), met ? 1 : 0);
        EXPECT_EQ(Count(EGameState::PreFailed), met ? 0 : 1);
        EXPECT_EQ(Count(EGameState::WinWaiting), 0) << "the countdown decided, not the loss check";
        manager->MainMenu();
        states->SetCurrentState(EScreenStates::MainMenu);
        Frames(2);
    }
}

TEST_F(TargetManagerTest, ThePanelShowsTheLabelOfTheLevelTypeAndTheDumpListsTargetsAndFlights)
{
    OpenLevel("Score", {{"Score", 200}});
    auto* panel = engine::FindObjectOfType<Tessel::Scripts::GUI::Labels::TargetsUIHandler>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ShownLabel(), "ScoreLabel");

    OpenLevel("CollectItems", {{"Star", 2}});
    EXPECT_EQ(engine::FindObjectsOfType<Tessel::Scripts::GUI::Labels::TargetsUIHandler>(true).size(), 1u)
        << "the panel is built anew for every level";
    panel = engine::FindObjectOfType<Tessel::Scripts::GUI::Labels::TargetsUIHandler>();
    EXPECT_EQ(panel->ShownLabel(), "TargetsLabel");
    PutRow(7);
    field->GetCell(7, 2)->SetBonus(BonusOf("Star"));
    Placed(10);
    nlohmann::json state;
    targets->DumpState(state);
    ASSERT_EQ(state["targets"].size(), 1u);
    EXPECT_EQ(state["targets"][0]["kind"], "Targets/Star");
    EXPECT_EQ(state["targets"][0]["amount"], 2);
    EXPECT_EQ(state["targets"][0]["remaining"], 2);
    ASSERT_EQ(state["flyingBonuses"].size(), 1u);
    EXPECT_EQ(state["flyingBonuses"][0]["kind"], "Targets/Star");
}
