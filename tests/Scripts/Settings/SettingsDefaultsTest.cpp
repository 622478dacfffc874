/*
 * Writes small JSON assets into a temporary content folder, loads them through AssetDatabase and
 * checks the fields that come out. A key left out of the JSON keeps the value its type sets on
 * creation, and a reference left out stays null. The tutorial test goes further and loads the same
 * path once per case, so it must drop the loaded assets before each rewrite. It also captures the
 * log, because shortening the tutorial is reported there as well as in the resulting lists.
 */
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/Settings/TutorialSettings.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/TempContent.h"
#include <vector>

using namespace Tessel::Scripts::Settings;
using engine::AssetDatabase;

using SettingsTest = TempContent;

TEST_F(SettingsTest, AnAssetThatOmitsFieldsKeepsTheValuesOnCreation)
{
    Write("Settings/GameSettings", R"({"coins": 250, "mapType": "Scrollable"})");
    auto s = AssetDatabase::Load<GameSettings>("Settings/GameSettings");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->coins, 250);
    EXPECT_EQ(s->mapType, Tessel::Scripts::Enums::EMapType::Scrollable);
    EXPECT_EQ(s->maxLevelsInRow, 8);
    EXPECT_EQ(s->maxRows, 8);
    EXPECT_EQ(s->continuePrice, 15);
    EXPECT_EQ(s->failedTimerStart, 5);
    EXPECT_EQ(s->ScorePerLine, 10);
    EXPECT_EQ(s->ResetComboAfterMoves, 3);
    EXPECT_EQ(s->globalTimedModeSeconds, 60);
    EXPECT_EQ(s->continueTimerBonus, 30);
    EXPECT_TRUE(s->enableAds);
    EXPECT_FALSE(s->enablePool);
    EXPECT_FALSE(s->enableTimedMode);
}

TEST_F(SettingsTest, OtherSettingsAssetsReadTheirListsAndKeys)
{
    // The daily rewards name this asset by path, so it has to exist before they load.
    Write("Variables/Coins", R"({"$type": "Coins"})");
    Write("Settings/DailyBonusSettings",
          R"({"rewards": [{"resource": "Variables/Coins", "count": 5}, {"count": 9}]})");
    // Keys are given by name. Win is moved to Q, while Lose and UpdateDeck are left out and must
    // stay on L and D.
    Write("Settings/DebugSettings", R"({"Win": "Q", "TestLanguage": "Persian"})");
    Write("Settings/SpinSettings", R"({})");
    auto daily = AssetDatabase::Load<DailyBonusSettings>("Settings/DailyBonusSettings");
    ASSERT_TRUE(daily);
    EXPECT_TRUE(daily->dailyBonusEnabled);
    ASSERT_EQ(daily->rewards.size(), 2u);
    EXPECT_EQ(daily->rewards[0].resource->name(), "Coins");
    EXPECT_EQ(daily->rewards[1].count, 9);
    // An entry without a resource is kept with a null reference, not dropped, so code that reads
    // rewards has to allow for it.
    EXPECT_FALSE(daily->rewards[1].resource);
    auto debug = AssetDatabase::Load<DebugSettings>("Settings/DebugSettings");
    EXPECT_EQ(debug->Win, engine::KeyCode::Q);
    EXPECT_EQ(debug->Lose, engine::KeyCode::L);
    EXPECT_EQ(debug->UpdateDeck, engine::KeyCode::D);
    EXPECT_EQ(debug->TestLanguage, "Persian");
    // The file is an empty object, so this 10 comes from the type itself.
    EXPECT_EQ(AssetDatabase::Load<SpinSettings>("Settings/SpinSettings")->costToSpin, 10);
}

// The tutorial's settings keep the phases that have a level and a piece; the first phase without either ends
// the tutorial, with an error, instead of dealing an empty tray.
TEST_F(SettingsTest, TutorialPhasesWithoutAPieceOrALevelAreDroppedWithAnError)
{
    Write("Shapes/Dot", R"({"rows": [{"cells": [true, false, false, false, false]}]})");
    Write("Levels/A", R"({"rows": 1, "columns": 1})");
    const std::string two = R"("Levels/A", "Levels/A")";
    struct Case
    {
        const char* name;
        std::string shapes;
        std::string levels;
        size_t phases;
        bool error;
        bool warning;
    };
    // Pieces are dealt in threes, so phase 1 starts at index 3. Four pieces give it one, which
    // keeps both phases with a warning; three give it none, which cuts the list to one phase with
    // an error.
    const std::vector<Case> cases = {
        {"three pieces a phase", R"("Shapes/Dot", "Shapes/Dot", "Shapes/Dot", "Shapes/Dot", "Shapes/Dot",
            "Shapes/Dot")",
         two, 2, false, false},
        {"the last phase short", R"("Shapes/Dot", "Shapes/Dot", "Shapes/Dot", "Shapes/Dot")", two, 2, false,
         true},
        {"the last phase without pieces", R"("Shapes/Dot", "Shapes/Dot", "Shapes/Dot")", two, 1, true, false},
        {"no pieces at all", "", two, 0, true, false},
        {"a phase without its level", R"("Shapes/Dot", "Shapes/Dot", "Shapes/Dot", "Shapes/Dot")",
         R"("Levels/A", "Levels/Missing")", 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The path is the same in each case, so a copy still loaded from the case before could be
        // returned instead of the new text.
        engine::AssetDatabase::UnloadAll();
        Write("Settings/TutorialSettings",
              R"({"tutorialShapes": [)" + c.shapes + R"(], "tutorialLevels": [)" + c.levels + "]}");
        // Created anew inside the loop, so the checks below see this case's messages and no
        // earlier ones.
        engine::LogCapture log;
        auto settings = AssetDatabase::Load<TutorialSettings>("Settings/TutorialSettings");
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->tutorialLevels.size(), c.phases);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "the tutorial ends before it"), c.error);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "of 3 pieces"), c.warning);
    }
}
