/*
 * Loads the shipped assets and checks them against the rules the game depends on, so a bad edit to
 * the content fails here and not during play. The fixture points the asset database at the real
 * content folder and captures the log for the whole test, which makes an otherwise silent loading
 * message a failure. The first tests check that references, sizes and pictures hold together. The
 * later ones judge the design: tutorial placements are tried by brute force, and Adventure levels
 * are reduced to a few figures that are compared level by level and ten by ten.
 */
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/Settings/TutorialSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace Tessel::Scripts;
using engine::AssetDatabase;
using engine::AssetKind;

namespace
{
// Every asset the game ships, loaded as the game loads it: any missing reference or malformed file logs.
class ShippedContentTest : public ::testing::Test
{
protected:
    // As a member it exists before SetUp runs, so messages from registering the types and from the
    // first load are captured too.
    engine::LogCapture log;
    void SetUp() override
    {
        // State is reset both here and in TearDown, so neither an earlier test's assets nor the
        // ones loaded here carry over. The content root and the content types must be set after
        // the reset and before any load.
        engine::GlobalState::ResetAll();
        AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        LevelsData::ContentTypes::Register();
    }
    void TearDown() override
    {
        // Each captured line fails the test whatever its level, so a warning counts as much as an
        // error. This runs even when a fatal assertion has ended the test body early.
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "logged while loading content: " << line.text;
        engine::GlobalState::ResetAll();
    }
    // Asks only whether the picture exists and does not load it. The check is not fatal, so one
    // run can name several missing pictures.
    void ExpectImage(const std::string& path)
    {
        EXPECT_TRUE(AssetDatabase::Exists(path, AssetKind::Image)) << "missing picture " << path;
    }
};
} // namespace

TEST_F(ShippedContentTest, ItemKindsStartWithTheBaseKindAndHaveTheirPictures)
{
    auto items = AssetDatabase::LoadAll<LevelsData::ItemTemplate>("Items");
    // Fatal because the next line reads the first element.
    ASSERT_GE(items.size(), 8u) << "the base kind and at least seven colours";
    EXPECT_EQ(items[0]->path(), "Items/ItemTemplate 0");
    for (const auto& item : items)
    {
        EXPECT_GT(item->topColor.a, 0.0f) << item->path();
        ExpectImage(item->overlaySprite);
    }
    // Skin 0 is the plain block; every other skin the profile sells has its picture.
    for (int skin = 1; skin < 4; ++skin)
        ExpectImage("Sprites/Skins/Skin " + std::to_string(skin));
}

TEST_F(ShippedContentTest, EveryLayoutMarksABlockAndOneIsOfferedFromTheStart)
{
    auto shapes = AssetDatabase::LoadAll<LevelsData::ShapeTemplate>("Shapes");
    ASSERT_FALSE(shapes.empty());
    bool fromTheStart = false;
    for (const auto& s : shapes)
    {
        EXPECT_GT(s->BlockCount(), 0) << s->path();
        EXPECT_GT(s->chanceForSpawn, 0.0f) << s->path();
        // Both conditions must hold for the same layout: one with no score threshold that starts
        // at level 2 does not count, as a new game could not draw it.
        fromTheStart = fromTheStart || (s->scoreForSpawn == 0 && s->spawnFromLevel == 1);
    }
    EXPECT_TRUE(fromTheStart);
}

TEST_F(ShippedContentTest, EveryLevelMatchesItsSizeAndNamesRealAssets)
{
    // Gathers three sources into one list so the same checks cover them. The Adventure levels go
    // in first and the others are appended, which keeps their indices unchanged.
    std::vector<std::shared_ptr<LevelsData::Level>> levels =
        AssetDatabase::LoadAll<LevelsData::Level>("Levels");
    ASSERT_GE(levels.size(), 10u);
    for (const char* extra : {"Misc/ClassicLevel", "Misc/TimeLevel"})
        levels.push_back(AssetDatabase::Load<LevelsData::Level>(extra));
    for (auto& l : AssetDatabase::LoadAll<LevelsData::Level>("Tutorial"))
        levels.push_back(l);
    bool notEightByEight = false;
    for (const auto& level : levels)
    {
        // A path that does not load leaves a null entry in the list, so this must end the test
        // before the entry is used.
        ASSERT_TRUE(level);
        ASSERT_TRUE(level->levelType) << level->path();
        ASSERT_EQ(static_cast<int>(level->levelRows.size()), level->rows) << level->path();
        for (const auto& row : level->levelRows)
        {
            EXPECT_EQ(static_cast<int>(row.cells.size()), level->columns) << level->path();
            // Bonus items are stored in a list parallel to the cells, so the two must be equally
            // long for a column index to be valid in both.
            EXPECT_EQ(row.bonusItems.size(), row.cells.size()) << level->path();
        }
        for (const auto& t : level->targetInstance)
            EXPECT_TRUE(t.targetScriptable) << level->path();
        // One level that differs from eight by eight in either dimension is enough. It keeps the
        // shipped content from quietly settling on a single board size.
        notEightByEight = notEightByEight || level->rows != 8 || level->columns != 8;
    }
    EXPECT_TRUE(notEightByEight);
    // Number is not called on this level, since its warning would be captured and fail the test in
    // TearDown.
    auto classic = AssetDatabase::Load<LevelsData::Level>("Misc/ClassicLevel");
    EXPECT_EQ(classic->levelType->elevelType, Enums::ELevelType::Classic);
    // Level numbers come from names; the digit-less Classic level warns, as it should.
    EXPECT_EQ(levels[9]->Number(), 10);
}

TEST_F(ShippedContentTest, BonusKindsTargetsAndSettingsResolve)
{
    auto bonuses = AssetDatabase::LoadAll<LevelsData::BonusItemTemplate>("Bonus");
    EXPECT_GE(bonuses.size(), 3u);
    for (const auto& b : bonuses)
        ExpectImage(b->sprite);
    auto targets = AssetDatabase::LoadAll<LevelsData::TargetScriptable>("Targets");
    // Three bonus kinds call for four targets, so adding a bonus without its target fails here.
    EXPECT_EQ(targets.size(), bonuses.size() + 1) << "a score target and one per bonus kind";
    EXPECT_TRUE(AssetDatabase::Load<Settings::GameSettings>("Settings/GameSettings"));
    auto daily = AssetDatabase::Load<Settings::DailyBonusSettings>("Settings/DailyBonusSettings");
    ASSERT_TRUE(daily);
    for (const auto& r : daily->rewards)
        EXPECT_TRUE(r.resource);
    auto spin = AssetDatabase::Load<Settings::SpinSettings>("Settings/SpinSettings");
    ASSERT_TRUE(spin);
    for (const auto& r : spin->rewards)
        EXPECT_TRUE(r.resource);
    EXPECT_TRUE(AssetDatabase::Load<Settings::DebugSettings>("Settings/DebugSettings"));
    auto tutorial = AssetDatabase::Load<Settings::TutorialSettings>("Settings/TutorialSettings");
    ASSERT_TRUE(tutorial);
    for (const auto& s : tutorial->tutorialShapes)
        EXPECT_TRUE(s);
    for (const auto& l : tutorial->tutorialLevels)
        EXPECT_TRUE(l);
    for (const char* name : {"Variables/Coins", "Variables/Score", "Variables/TimedBestScore"})
        EXPECT_TRUE(AssetDatabase::Load<Data::ResourceObject>(name)) << name;
}

// Every phase deals three pieces, and wherever the tray allows its piece to go, the drop completes a line:
// the hand's piece fits the marked line and no phase can be lost.
TEST_F(ShippedContentTest, EveryTutorialPhaseIsDealtPiecesThatCanOnlyClearItsLine)
{
    auto tutorial = AssetDatabase::Load<Settings::TutorialSettings>("Settings/TutorialSettings");
    ASSERT_TRUE(tutorial);
    ASSERT_GE(tutorial->tutorialLevels.size(), 2u);
    for (size_t phase = 0; phase < tutorial->tutorialLevels.size(); ++phase)
    {
        SCOPED_TRACE("phase " + std::to_string(phase));
        const auto& level = tutorial->tutorialLevels[phase];
        // Fatal because the pieces are indexed from the phase number next, and a short last phase
        // would read past the end of the list.
        ASSERT_EQ(tutorial->PiecesOfPhase(static_cast<int>(phase)),
                  Settings::TutorialSettings::kShapesPerPhase);
        for (int k = 0; k < Settings::TutorialSettings::kShapesPerPhase; ++k)
        {
            // All phases share one flat list: piece 2 of phase 1 is at 1 * 3 + 2 = 5. The literal
            // 3 has to stay equal to kShapesPerPhase.
            const auto& piece = tutorial->tutorialShapes[phase * 3 + static_cast<size_t>(k)];
            // The bounds are tested first, so the level is never asked about a cell outside its
            // board.
            const auto freeAt = [&](int r, int c)
            {
                return r >= 0 && r < level->rows && c >= 0 && c < level->columns &&
                       !level->IsDisabled(r, c) && !level->GetItem(r, c);
            };
            int fits = 0;
            // A layout is a five by five grid whose blocks need not touch its top left corner.
            // Starting at -4 lets a block in the layout's last column land on column 0, so no
            // legal placement is missed.
            for (int top = -4; top < level->rows; ++top)
                for (int left = -4; left < level->columns; ++left)
                {
                    std::vector<std::pair<int, int>> blocks;
                    bool fit = true;
                    for (int y = 0; y < 5 && fit; ++y)
                        for (int x = 0; x < 5 && fit; ++x)
                            if (piece->IsBlock(x, y))
                            {
                                // The scan stops at the first block that does not fit, leaving the
                                // list of blocks incomplete. That does no harm, as such a position
                                // is skipped before the list is used.
                                fit = freeAt(top + y, left + x);
                                blocks.emplace_back(top + y, left + x);
                            }
                    if (!fit) continue;
                    ++fits;
                    // The board as it would be after the drop: cells filled by the level plus the
                    // blocks just placed. An empty disabled cell counts as unfilled, so a line
                    // through one is not taken as cleared.
                    const auto filled = [&](int r, int c)
                    {
                        return level->GetItem(r, c) ||
                               std::find(blocks.begin(), blocks.end(), std::make_pair(r, c)) != blocks.end();
                    };
                    bool clears = false;
                    for (int r = 0; r < level->rows && !clears; ++r)
                    {
                        bool full = true;
                        for (int c = 0; c < level->columns && full; ++c)
                            full = filled(r, c);
                        clears = full;
                    }
                    // Columns are tried only when no row is full, since one completed line of
                    // either kind is enough.
                    for (int c = 0; c < level->columns && !clears; ++c)
                    {
                        bool full = true;
                        for (int r = 0; r < level->rows && full; ++r)
                            full = filled(r, c);
                        clears = full;
                    }
                    EXPECT_TRUE(clears) << piece->path() << " at " << top << "," << left << " clears nothing";
                }
            // A piece that fits nowhere would never reach the check inside the loops and would
            // pass unnoticed without this count.
            EXPECT_GE(fits, 1) << piece->path() << " fits nowhere on " << level->path();
        }
    }
}

namespace
{
struct LevelFigures
{
    int cells = 0;
    int disabled = 0;
    int prefilled = 0;
    int scoreTarget = 0;
    int bonusTarget = 0;
    bool timer = false;
};

// Reduces a level to the totals the two Adventure tests compare, by one pass over the board and
// one over the targets.
LevelFigures Figures(const LevelsData::Level& level)
{
    LevelFigures f;
    f.cells = level.rows * level.columns;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
        {
            f.disabled += level.IsDisabled(r, c) ? 1 : 0;
            f.prefilled += level.GetItem(r, c) ? 1 : 0;
        }
    // The conditional picks which total receives the amount. A target tied to a bonus item adds to
    // the bonus total, and the rest add to the score total, including one whose reference is
    // missing.
    for (const auto& t : level.targetInstance)
        (t.targetScriptable && t.targetScriptable->bonusItem ? f.bonusTarget : f.scoreTarget) += t.amount;
    f.timer = level.enableTimer;
    return f;
}

// Scans the whole row when alongRow is set and the whole column otherwise. The index of the other
// direction is then ignored, so a caller can pass the same cell for both.
bool LineHasDisabledCell(const LevelsData::Level& level, int row, int column, bool alongRow)
{
    const int length = alongRow ? level.columns : level.rows;
    for (int i = 0; i < length; ++i)
        if (alongRow ? level.IsDisabled(row, i) : level.IsDisabled(i, column)) return true;
    return false;
}
} // namespace

// The map gives every number from 1 to the folder's count a pin, so a gap would leave a level no one reaches
// and a pin opening nothing.
TEST_F(ShippedContentTest, AdventureLevelsAreNumberedOneToTheirCountAndEachCanBeWon)
{
    const auto levels = AssetDatabase::LoadAll<LevelsData::Level>("Levels");
    ASSERT_GE(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const auto& level = *levels[i];
        SCOPED_TRACE(level.path());
        // One comparison catches gaps, duplicates and wrong order: levels numbered 1, 2, 4 fail at
        // index 2, where 3 is expected. It also needs the loader to put 10 after 9, not after 1.
        EXPECT_EQ(level.Number(), static_cast<int>(i) + 1);
        ASSERT_FALSE(level.targetInstance.empty()) << "an Adventure level is won by its targets";
        for (const auto& t : level.targetInstance)
        {
            EXPECT_GT(t.amount, 0);
            // The running amount and the total must start out equal, so a level does not open with
            // part of its target already counted.
            EXPECT_EQ(t.amount, t.totalAmount);
        }
        // A full board loses at once; a bonus whose row and column are both walled in can never be collected.
        const LevelFigures f = Figures(level);
        // The division is whole: a board of 64 cells allows at most 31 taken, and one of 25 at
        // most 11.
        EXPECT_LT(f.prefilled + f.disabled, f.cells / 2);
        for (int r = 0; r < level.rows; ++r)
            for (int c = 0; c < level.columns; ++c)
            {
                if (!level.GetBonus(r, c)) continue;
                EXPECT_FALSE(level.IsDisabled(r, c)) << r << "," << c;
                // One open line is enough to collect the bonus, so this fails only when both its
                // row and its column hold a disabled cell.
                EXPECT_FALSE(LineHasDisabledCell(level, r, c, true) &&
                             LineHasDisabledCell(level, r, c, false))
                    << "bonus at " << r << "," << c << " sits on two closed lines";
            }
        if (level.levelType->elevelType == Enums::ELevelType::CollectItems)
        {
            EXPECT_GT(f.bonusTarget, 0);
        }
        if (level.enableTimer)
        {
            EXPECT_GE(level.timerDuration, 60) << "a countdown a player can beat";
        }
    }
}

// The second ten and the last ten ask more than the first: bigger boards, more walls and blocks, higher
// targets, and the countdowns come in.
TEST_F(ShippedContentTest, AdventureLevelsGetHarderDecadeByDecade)
{
    const auto levels = AssetDatabase::LoadAll<LevelsData::Level>("Levels");
    ASSERT_GE(levels.size(), 30u);
    struct Decade
    {
        // walledLevels and timers count levels, not walls or seconds, and scoreTargets counts the
        // levels that have a score target. It is the divisor for the average below.
        int largestBoard = 0, walledLevels = 0, blocks = 0, timers = 0, scoreTargets = 0, scoreTotal = 0,
            bonusTotal = 0;
    };
    std::vector<Decade> decades(3);
    for (size_t i = 0; i < 30; ++i)
    {
        const LevelFigures f = Figures(*levels[i]);
        // Whole division sorts the levels: indices 0 to 9 fall into the first group, 10 to 19 into
        // the second and 20 to 29 into the third. Levels past the thirtieth are not compared.
        Decade& d = decades[i / 10];
        d.largestBoard = std::max(d.largestBoard, f.cells);
        d.walledLevels += f.disabled > 0 ? 1 : 0;
        d.blocks += f.prefilled;
        d.timers += f.timer ? 1 : 0;
        if (f.scoreTarget > 0) ++d.scoreTargets;
        d.scoreTotal += f.scoreTarget;
        d.bonusTotal += f.bonusTarget;
    }
    // Starts at 1 because each group is measured against the one before. Board size, walled levels
    // and timers may stay level, but blocks, average score and bonus totals must rise.
    for (size_t k = 1; k < decades.size(); ++k)
    {
        SCOPED_TRACE("levels " + std::to_string(k * 10 + 1) + " to " + std::to_string(k * 10 + 10));
        const Decade &before = decades[k - 1], &d = decades[k];
        EXPECT_GE(d.largestBoard, before.largestBoard);
        EXPECT_GE(d.walledLevels, before.walledLevels);
        EXPECT_GT(d.blocks, before.blocks);
        EXPECT_GE(d.timers, before.timers);
        // Averages over the levels that ask for a score, so a group with fewer such levels is not
        // judged easier: 1000 over 3 levels gives 333. The lower bound of 1 avoids dividing by
        // zero when a group has none.
        EXPECT_GT(d.scoreTotal / std::max(1, d.scoreTargets),
                  before.scoreTotal / std::max(1, before.scoreTargets));
        EXPECT_GT(d.bonusTotal, before.bonusTotal);
    }
    // Levels 1 and 2 teach the game: an open board and a small score.
    for (size_t i = 0; i < 2; ++i)
    {
        const LevelFigures f = Figures(*levels[i]);
        EXPECT_EQ(f.disabled, 0);
        EXPECT_FALSE(f.timer);
        EXPECT_LE(f.scoreTarget, 200);
    }
}
