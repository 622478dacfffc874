/*
 * Checks what FieldManager makes of a level in Generate: filled, disabled and highlighted cells,
 * bonus items and the repaint in single-colour levels. MakeLevel builds the 3 x 3 level the tests
 * start from, and each test adds the targets or the item factory it is about. A bonus needs both a
 * flag in the level and a target that still wants a bonus kind, so a level straight from MakeLevel
 * yields none.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

using namespace Tessel::Scripts::LevelsData;

namespace
{
class GenerateFromLevelTest : public BoardFixture
{
protected:
    std::shared_ptr<ItemTemplate> red = Kind("red");
    // The tests compare these kinds by pointer, so two otherwise equal bonus kinds still count as
    // different.
    std::shared_ptr<BonusItemTemplate> star = std::make_shared<BonusItemTemplate>();
    std::shared_ptr<BonusItemTemplate> gem = std::make_shared<BonusItemTemplate>();

    // 3 × 3: (0, 0) red, (0, 1) red with a bonus flag, (1, 1) an empty cell with a bonus flag,
    // (2, 0) disabled, (2, 2) highlighted.
    std::shared_ptr<Level> MakeLevel(bool singleColor)
    {
        auto level = std::make_shared<Level>();
        level->rows = 3;
        level->columns = 3;
        // Keep this order: the size is set before this call, and the cells are written after it.
        level->InitializeIfNeeded();
        level->SetItem(0, 0, red);
        level->SetItem(0, 1, red);
        level->SetBonus(0, 1, true);
        level->SetBonus(1, 1, true);
        // Both calls are toggles. On a new level one call leaves the flag on, and a second would
        // clear it again.
        level->DisableCellToggle(2, 0);
        level->HighlightCellToggle(2, 2);
        level->levelType = std::make_shared<LevelTypeScriptable>();
        level->levelType->singleColorMode = singleColor;
        return level;
    }
    // `amount` is what is still wanted, so 0 makes a target that is already met.
    static Target BonusTarget(std::shared_ptr<BonusItemTemplate> bonus, int amount)
    {
        auto kind = std::make_shared<TargetScriptable>();
        kind->bonusItem = std::move(bonus);
        Target t(kind);
        t.amount = amount;
        return t;
    }
};
} // namespace

TEST_F(GenerateFromLevelTest, FillsDisablesAndHighlightsAsTheLevelSays)
{
    FieldManager* field = MakeField();
    auto level = MakeLevel(false);
    field->Generate(level.get());
    EXPECT_TRUE(field->GetCell(0, 0)->busy);
    EXPECT_EQ(field->GetCell(0, 0)->item->itemTemplate, red);
    EXPECT_FALSE(field->GetCell(1, 0)->busy);
    EXPECT_TRUE(field->GetCell(2, 0)->IsDisabled());
    EXPECT_FALSE(field->GetCell(2, 1)->IsDisabled());
    EXPECT_TRUE(field->GetCell(2, 2)->IsHighlighted());
    EXPECT_EQ(field->GetCell(2, 2)->image->color(), Cell::HighlightColor);
}

TEST_F(GenerateFromLevelTest, BonusFlagsTakeAKindFromTargetsStillWanted)
{
    struct Case
    {
        const char* name;
        std::vector<Target> targets;
        bool bonus;
    };
    // The bonus kind stays unset here. The amount of 100 shows that a wanted target is not enough
    // by itself; it must also name a bonus kind.
    auto noBonusKind = std::make_shared<TargetScriptable>();
    Target score(noBonusKind);
    score.amount = 100;
    const Case cases[] = {
        {"a bonus target with an amount", {BonusTarget(star, 3)}, true},
        {"only met bonus targets", {BonusTarget(star, 0)}, false},
        {"only a target without a bonus kind", {score}, false},
        {"no targets", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FieldManager* field = MakeField();
        auto level = MakeLevel(false);
        level->targetInstance = c.targets;
        field->Generate(level.get());
        // The level's flags are the same in each case and only the targets differ. Without a
        // usable target both flagged cells come out bare, while (0, 0) has no flag and so gets no
        // bonus in either case.
        EXPECT_EQ(field->GetCell(0, 1)->HasBonusItem(), c.bonus);
        EXPECT_EQ(field->GetCell(1, 1)->HasBonusItem(), c.bonus) << "an empty cell carries it too";
        EXPECT_FALSE(field->GetCell(1, 1)->busy);
        EXPECT_FALSE(field->GetCell(0, 0)->HasBonusItem());
        if (c.bonus)
        {
            EXPECT_EQ(field->GetCell(0, 1)->GetBonusItem(), star);
        }
    }
}

TEST_F(GenerateFromLevelTest, BonusKindsAreDrawnFromEveryWantedTarget)
{
    // The fixed seed makes the draws repeat from run to run. The loop ends once both kinds have
    // appeared; at even odds, 20 tries would miss one of them about 2 times in a million.
    engine::Random::InitState(7);
    bool sawStar = false, sawGem = false;
    for (int run = 0; run < 20 && !(sawStar && sawGem); ++run)
    {
        FieldManager* field = MakeField();
        auto level = MakeLevel(false);
        level->targetInstance = {BonusTarget(star, 2), BonusTarget(gem, 1)};
        field->Generate(level.get());
        sawStar |= field->GetCell(0, 1)->GetBonusItem() == star;
        sawGem |= field->GetCell(0, 1)->GetBonusItem() == gem;
    }
    EXPECT_TRUE(sawStar);
    EXPECT_TRUE(sawGem);
}

TEST_F(GenerateFromLevelTest, SingleColourLevelsRepaintPrefilledCellsWithoutABonus)
{
    auto* factory =
        engine::GameObject::Create("Factory")->AddComponent<Tessel::Scripts::Gameplay::ItemFactory>();
    // `red` is not in this list, so a repainted cell cannot be mistaken for one that kept its
    // kind. With _oneColor at 2 the repaint gives "two".
    factory->items = {Kind("base"), Kind("one"), Kind("two"), Kind("three")};
    factory->shapes.resize(1);
    factory->_oneColorMode = true;
    factory->_oneColor = 2;
    FieldManager* field = MakeField();
    field->itemFactory = factory;
    auto level = MakeLevel(true);
    // The flag at (0, 1) becomes a bonus only with a target that wants one, and that bonus is what
    // spares the block from the repaint.
    level->targetInstance = {BonusTarget(star, 1)};
    field->Generate(level.get());
    EXPECT_EQ(field->GetCell(0, 0)->item->itemTemplate, factory->items[2]) << "whatever kind the level names";
    EXPECT_EQ(field->GetCell(0, 1)->item->itemTemplate, red) << "a bonus block keeps its kind";
    EXPECT_FALSE(field->GetCell(1, 0)->busy) << "empty cells stay empty";

    // The factory is still in one-colour mode, so it must be the level's own flag that keeps this
    // cell red.
    FieldManager* plain = MakeField();
    plain->itemFactory = factory;
    auto notSingle = MakeLevel(false);
    plain->Generate(notSingle.get());
    EXPECT_EQ(plain->GetCell(0, 0)->item->itemTemplate, red);
}
