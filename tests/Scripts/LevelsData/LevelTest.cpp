/*
 * Loads levels, shapes and targets from small JSON files and checks what comes out: the number in
 * a level's name, the default board, access by row and column, and how sizes or rows that do not
 * fit are replaced. The fixture writes the item, bonus, target and level type assets that the
 * cases name by path; a case then writes its own level or shape and loads it through
 * AssetDatabase, or builds a level by hand. The last test needs no content, as it judges a path by
 * its text alone.
 */
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/TempContent.h"

using namespace Tessel::Scripts::LevelsData;
using engine::AssetDatabase;

namespace
{
class LevelTest : public TempContent
{
protected:
    void SetUp() override
    {
        TempContent::SetUp();
        Write("Items/ItemTemplate 1", R"({"topColor": "#FF0000"})");
        Write("Bonus/Star", R"({"sprite": "Sprites/Star"})");
        // The $type key picks the class to build, as the cast to ScoreTargetScriptable further
        // down confirms. The level type written last names both targets by path, and the stars
        // target names the bonus item.
        Write("Targets/Score", R"({"$type": "ScoreTargetScriptable"})");
        Write("Targets/Stars", R"({"$type": "BonusItemTargetScriptable", "bonusItem": "Bonus/Star"})");
        Write("LevelTypes/Score",
              R"({"elevelType": "CollectItems", "targets": ["Targets/Score", "Targets/Stars"]})");
    }
};
} // namespace

TEST_F(LevelTest, NumberComesFromEveryDigitOfTheName)
{
    // The digits are joined wherever they stand, so Level2_5 gives 25. Without a digit, or with a
    // number above the int range as in the last name, the result is -1, and the warning is
    // expected in exactly those cases.
    const std::pair<const char*, int> cases[] = {
        {"Level_12", 12}, {"Level2_5", 25}, {"Level_7", 7}, {"ClassicLevel", -1}, {"Level_99999999999", -1}};
    for (const auto& [name, expected] : cases)
    {
        Write(std::string("Levels/") + name, "{}");
        engine::LogCapture log;
        auto level = AssetDatabase::Load<Level>(std::string("Levels/") + name);
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(level->Number(), expected) << name;
        EXPECT_EQ(
            log.Contains(engine::LogLevel::Warning, "Unable to parse the numeric part from the level name."),
            expected == -1)
            << name;
    }
}

TEST_F(LevelTest, ANewLevelIsAnEmptyEightByEightBoard)
{
    Write("Levels/Level_1", "{}");
    auto level = AssetDatabase::Load<Level>("Levels/Level_1");
    EXPECT_EQ(level->rows, 8);
    EXPECT_EQ(level->columns, 8);
    EXPECT_EQ(level->timerDuration, 120);
    EXPECT_TRUE(level->targetInstance.empty());
    ASSERT_EQ(level->levelRows.size(), 8u);
    EXPECT_EQ(level->levelRows[3].cells.size(), 8u);
}

TEST_F(LevelTest, ReadsAndWritesOutsideTheGridAreHarmless)
{
    Level level;
    // A level made by hand has to build its grid itself, unlike a loaded one. Valid indices then
    // run from 0 to 7, so 8 and -1 are the nearest ones outside.
    level.InitializeIfNeeded();
    auto red = AssetDatabase::Load<ItemTemplate>("Items/ItemTemplate 1");
    level.SetItem(2, 3, red);
    level.SetBonus(2, 3, true);
    EXPECT_EQ(level.GetItem(2, 3), red);
    EXPECT_EQ(level.GetItem(8, 0), nullptr);
    EXPECT_EQ(level.GetItem(-1, 3), nullptr);
    level.SetItem(8, 8, red);
    level.SetBonus(-1, 0, true);
    EXPECT_FALSE(level.GetBonus(-1, 0));
    level.SetItem(2, 3, nullptr);
    EXPECT_FALSE(level.GetBonus(2, 3)) << "clearing a cell clears its bonus";
}

TEST_F(LevelTest, ToggleOnAShortFlagRowStartsTheRowOver)
{
    Level level;
    level.InitializeIfNeeded();
    // Five flags for eight columns: column 6 lies past the end and reads as not disabled. The
    // toggle swaps the short row for eight clear flags before it sets column 6, so the true at
    // column 0 goes too.
    level.levelRows[1].disabled = {true, false, true, false, false};
    EXPECT_FALSE(level.IsDisabled(1, 6));
    EXPECT_TRUE(level.IsDisabled(1, 0));
    level.DisableCellToggle(1, 6);
    EXPECT_TRUE(level.IsDisabled(1, 6));
    EXPECT_FALSE(level.IsDisabled(1, 0)) << "the short row's earlier flags are lost";
    EXPECT_EQ(level.levelRows[1].disabled.size(), 8u);
    level.HighlightCellToggle(9, 0); // outside: nothing
    level.HighlightCellToggle(0, 0);
    EXPECT_TRUE(level.IsCellHighlighted(0, 0));
}

TEST_F(LevelTest, ResizeLeavesNoTraceAndTargetsFollowTheLevelType)
{
    Write("Levels/Level_3", R"({"levelType": "LevelTypes/Score",
        "targetInstance": [{"targetScriptable": "Targets/Stars", "amount": 5, "totalAmount": 5}]})");
    auto level = AssetDatabase::Load<Level>("Levels/Level_3");
    ASSERT_TRUE(level->levelType);
    EXPECT_EQ(level->levelType->elevelType, Tessel::Scripts::Enums::ELevelType::CollectItems);
    ASSERT_EQ(level->targetInstance.size(), 1u);
    const Target clone = level->targetInstance[0].Clone();
    EXPECT_EQ(clone.amount, 5);
    EXPECT_EQ(clone.totalAmount, 0);
    EXPECT_EQ(clone.targetScriptable->bonusItem, AssetDatabase::Load<BonusItemTemplate>("Bonus/Star"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreTargetScriptable>(level->levelType->targets[0]));

    // The level type lists two targets and the file only one, so the list grows from 1 to 2 and
    // its last entry has an amount of 0.
    level->UpdateTargets();
    ASSERT_EQ(level->targetInstance.size(), 2u);
    EXPECT_EQ(level->targetInstance[1].amount, 0);

    level->SetItem(0, 0, AssetDatabase::Load<ItemTemplate>("Items/ItemTemplate 1"));
    // Rows come first, then columns. The grid is built anew, so even cell 0, 0, which exists in
    // both sizes, loses its item.
    level->Resize(10, 6);
    EXPECT_EQ(level->rows, 10);
    EXPECT_EQ(level->columns, 6);
    EXPECT_EQ(level->GetItem(0, 0), nullptr);
    EXPECT_EQ(level->levelRows[9].cells.size(), 6u);
}

TEST_F(LevelTest, RowsThatDoNotMatchTheSizeAreReset)
{
    // One row for a declared height of 2: the grid is not padded but replaced, so the item in the
    // row that was given is lost as well.
    Write("Levels/Level_4",
          R"({"rows": 2, "columns": 2, "levelRows": [{"cells": ["Items/ItemTemplate 1", null]}]})");
    auto level = AssetDatabase::Load<Level>("Levels/Level_4");
    ASSERT_EQ(level->levelRows.size(), 2u);
    EXPECT_EQ(level->GetItem(0, 0), nullptr);
}

TEST_F(LevelTest, AShapeLoadedWithFourRowsComesUpWithFiveEmptyRows)
{
    Write("Shapes/Four",
          R"({"rows": [{"cells": [true]}, {"cells": [true]}, {"cells": [true]}, {"cells": [true]}]})");
    Write("Shapes/Bar", R"({"rows": [{"cells": [false, true, true, true, false]}, {}, {}, {}, {}]})");
    auto four = AssetDatabase::Load<ShapeTemplate>("Shapes/Four");
    EXPECT_EQ(four->rows.size(), 5u);
    EXPECT_EQ(four->BlockCount(), 0);
    auto bar = AssetDatabase::Load<ShapeTemplate>("Shapes/Bar");
    EXPECT_EQ(bar->BlockCount(), 3);
    // Here the column comes first, unlike in Level: the bar lies in row 0, columns 1 to 3, so 1, 0
    // is a block. Read as row 1, column 0, it would be empty.
    EXPECT_TRUE(bar->IsBlock(1, 0));
    EXPECT_FALSE(bar->IsBlock(0, 0));
    EXPECT_EQ(bar->chanceForSpawn, 1.0f);
}

// A grid larger than MaxSide a side (or empty, or a size that is not a whole number) would build millions of
// cells or none: the level keeps the default 8 x 8 board and says why, once.
TEST_F(LevelTest, AGridSizeOutsideTheBoundsReadsAsTheDefault)
{
    struct Case
    {
        const char* json;
        int rows;
        int columns;
        const char* warning; // empty: none
    };
    // A whole size out of bounds resets both sides, so 33 x 6 becomes 8 x 8. A value that cannot
    // be read as an int resets only its own field, so 6.5 x 6 becomes 8 x 6.
    const Case cases[] = {
        {R"({"rows": 32, "columns": 1})", 32, 1, ""},
        {R"({"rows": 3000, "columns": 3000})", 8, 8, "a grid of 3000 x 3000 is outside 1 to 32 a side"},
        {R"({"rows": 33, "columns": 6})", 8, 8, "a grid of 33 x 6"},
        {R"({"rows": 6, "columns": 0})", 8, 8, "a grid of 6 x 0"},
        {R"({"rows": -4, "columns": 6})", 8, 8, "a grid of -4 x 6"},
        {R"({"rows": 6.5, "columns": 6})", 8, 6, "\"rows\" holds 6.5"},
        {R"({"rows": 1e12, "columns": 6})", 8, 6, "\"rows\" holds"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // A path of its own for each case, so no case gets the level loaded for an earlier one.
        const std::string path = "Levels/Level_" + std::to_string(++n);
        Write(path, c.json);
        engine::LogCapture log;
        auto level = AssetDatabase::Load<Level>(path);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->rows, c.rows);
        EXPECT_EQ(level->columns, c.columns);
        EXPECT_EQ(level->levelRows.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(log.Lines().size(), *c.warning ? 1u : 0u);
        if (*c.warning)
        {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
    }
    Level edited;
    // Resize clamps instead of falling back to the default: 3000 becomes 32 and -3 becomes 0, a
    // size that loading would refuse.
    edited.Resize(3000, -3);
    EXPECT_EQ(edited.rows, Level::MaxSide);
    EXPECT_EQ(edited.columns, 0);
}

// Only item kinds are loaded for cells: loading the setting as an item kind would leave it cached as one.
TEST_F(LevelTest, ACellNamingAnotherAssetIsLeftEmpty)
{
    Write("Settings/Thing", R"({"rows": 3})");
    Write(
        "Levels/Level_1",
        R"({"rows": 1, "columns": 3, "levelRows": [{"cells": ["Settings/Thing", "Items/ItemTemplate 1", null]}]})");
    engine::LogCapture log;
    auto level = AssetDatabase::Load<Level>("Levels/Level_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetItem(0, 0), nullptr);
    EXPECT_TRUE(level->GetItem(0, 1));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Settings/Thing\", which is not an item kind"));
    EXPECT_TRUE(AssetDatabase::Load<Level>("Settings/Thing"));
}

TEST(ItemKindPathTest, NamesOnlyFilesDirectlyInTheItemsFolder)
{
    // The rule is the prefix Items/ followed by at least one character and no further slash of
    // either kind. No file has to exist.
    const std::pair<const char*, bool> cases[] = {
        {"Items/ItemTemplate 0", true},
        {"Items/x", true},
        {"Items/", false},
        {"Items", false},
        {"Itemsx/y", false},
        {"Items/a/b", false},
        {"Items/a\\b", false},
        {"Levels/Level_1", false},
        {"", false},
    };
    for (const auto& [path, ok] : cases)
        EXPECT_EQ(ItemTemplate::IsKindPath(path), ok) << path;
}
