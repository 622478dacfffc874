/*
 * Checks which layouts and bonuses the item factory picks for new pieces. Most tests write a few
 * layouts, build the board and draw many times, then compare the counts or the set of names with
 * the rule in question: chance, fit, level or score gate, or layouts already used. The bonus tests
 * add targets and place bonuses on the board and in the tray, because the factory weighs what is
 * needed against what is already there. The rule inputs are shared state read by the factory, so
 * they are set before drawing.
 */
#include "DeckFixture.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include <map>

namespace DeckTests
{
using LevelsData::BonusItemTemplate;
using LevelsData::Target;
using LevelsData::TargetScriptable;

class FactoryTest : public DeckFixture
{
protected:
    // Counts the layouts `draw` gives over `n` draws, by name.
    template <class Draw> std::map<std::string, int> Tally(int n, Draw draw)
    {
        std::map<std::string, int> counts;
        // A draw that gives null is not counted, so the counts can add up to less than n.
        for (int k = 0; k < n; ++k)
            if (auto layout = draw()) ++counts[layout->name()];
        return counts;
    }
};

TEST_F(FactoryTest, WeightedDrawFollowsTheChances)
{
    // The chances add up to 4, so C is expected in 2/4 of the draws and A and B in 1/4 each.
    WriteLayouts({{"A", kDot.rows, 1}, {"B", kBar4.rows, 1}, {"C", kSquare2.rows, 2}});
    BuildBoard();
    const int n = 4000;
    auto counts = Tally(n, [&] { return factory->GetRandomShape(); });
    // With 4000 draws the spread of a share is below 0.01, so a tolerance of 0.03 leaves room for
    // chance but not for a wrong weight.
    EXPECT_NEAR(counts["C"] / double(n), 0.5, 0.03);
    EXPECT_NEAR(counts["A"] / double(n), 0.25, 0.03);
    EXPECT_NEAR(counts["B"] / double(n), 0.25, 0.03);
}

TEST_F(FactoryTest, FittingDrawIgnoresTheChances)
{
    // With weights C would come up in 10 of 12 draws. On an empty board all three fit, and each is
    // expected in a third.
    WriteLayouts({{"A", kDot.rows, 1}, {"B", kBar4.rows, 1}, {"C", kSquare2.rows, 10}});
    BuildBoard();
    Shape* piece = TakePiece();
    const int n = 3000;
    auto counts = Tally(n,
                        [&]() -> std::shared_ptr<ShapeTemplate>
                        {
                            // The same piece object is laid out anew on each draw, so its template
                            // is read at once, before the next draw replaces it.
                            Shape* made = factory->CreateRandomShapeFits(piece->gameObject(), nullptr);
                            return made ? made->GetAppliedTemplate() : nullptr;
                        });
    for (const char* name : {"A", "B", "C"})
        EXPECT_NEAR(counts[name] / double(n), 1.0 / 3, 0.03) << name;
}

TEST_F(FactoryTest, FittingDrawOffersOnlyWhatFitsAndSkipsUsedLayouts)
{
    WriteLayouts({kDot, kBar4, kSquare2, kColumn3});
    BuildBoard();
    FillAllBut({{0, 0}, {0, 1}, {1, 0}, {1, 1}}); // a 2 × 2 hole: dot and square fit
    Shape* piece = TakePiece();
    auto counts =
        Tally(200,
              [&]() -> std::shared_ptr<ShapeTemplate>
              { return factory->CreateRandomShapeFits(piece->gameObject(), nullptr)->GetAppliedTemplate(); });
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts["Dot"], 0);
    EXPECT_GT(counts["Square2"], 0);

    // The dot fits but is marked as used, which leaves the square as the only choice.
    ItemFactory::ShapeTemplateSet used{LoadLayout("Dot")};
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(factory->CreateRandomShapeFits(piece->gameObject(), &used)->GetAppliedTemplate()->name(),
                  "Square2");
    // Unlike the non-repeated draw, the fitting draw only reads the set.
    EXPECT_EQ(used.size(), 1u); // nothing recorded

    // Both layouts that fit are now used. The draw gives null instead of a repeat or a piece
    // without room.
    used.insert(LoadLayout("Square2"));
    EXPECT_EQ(factory->CreateRandomShapeFits(piece->gameObject(), &used), nullptr);
}

// One game mode with its level and score, set against the gates of one layout. The level gate
// counts in Adventure, the score gate in Classic and Timed, and a value equal to the gate already
// passes.
struct GateCase
{
    const char* label;
    Enums::EGameMode mode;
    int level;
    int score;
    int gateLevel; // spawnFromLevel of the gated layout
    int gateScore; // scoreForSpawn of the gated layout
    bool offered;
};

class FactoryGates : public FactoryTest, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(FactoryGates, GatedLayoutIsOfferedOnlyPastItsGate)
{
    const GateCase c = GetParam();
    // The gated layout carries nearly all the weight: offered at all, it turns up in almost every draw.
    WriteLayouts({{"Base", kDot.rows, 1}, {"Gated", kBar4.rows, 1000, c.gateScore, c.gateLevel}});
    BuildBoard();
    auto& inputs = ShapeSpawnInputs::Current();
    // The values are captured by copy, because these functions stay in the shared inputs and must
    // not refer to the local case.
    inputs.gameMode = [m = c.mode] { return m; };
    inputs.levelNumber = [l = c.level] { return l; };
    inputs.classicScore = [s = c.score] { return s; };
    auto counts = Tally(200, [&] { return factory->GetRandomShape(); });
    if (c.offered)
    {
        // With a weight of 1000 against 1 nearly all 200 draws should give the gated layout, so
        // 150 is a generous bound.
        EXPECT_GT(counts["Gated"], 150);
    }
    else
    {
        EXPECT_EQ(counts["Gated"], 0);
    }
    // The sum proves that no draw came back empty.
    EXPECT_EQ(counts["Base"] + counts["Gated"], 200);

    // The fitting draw uses the same gates.
    Shape* piece = TakePiece();
    // The board is empty, so both layouts fit and only the gate can keep one out. The chances do
    // not count here, so an offered layout has an even share and is practically certain to turn up
    // in 100 draws.
    auto fits =
        Tally(100, [&]
              { return factory->CreateRandomShapeFits(piece->gameObject(), nullptr)->GetAppliedTemplate(); });
    EXPECT_EQ(fits["Gated"] > 0, c.offered);
}

// The value that the mode ignores is often set to fail its gate. ClassicIgnoresLevel has level 1
// against a gate of 50 and is still offered, because a score of 0 meets the score gate of 0.
INSTANTIATE_TEST_SUITE_P(
    Gates, FactoryGates,
    ::testing::Values(GateCase{"AdventureBelow", Enums::EGameMode::Adventure, 3, 9999, 4, 0, false},
                      GateCase{"AdventureAt", Enums::EGameMode::Adventure, 4, 0, 4, 0, true},
                      GateCase{"AdventureIgnoresScore", Enums::EGameMode::Adventure, 5, 0, 1, 500, true},
                      GateCase{"ClassicBelow", Enums::EGameMode::Classic, 99, 499, 1, 500, false},
                      GateCase{"ClassicAt", Enums::EGameMode::Classic, 1, 500, 1, 500, true},
                      GateCase{"ClassicIgnoresLevel", Enums::EGameMode::Classic, 1, 0, 50, 0, true},
                      GateCase{"TimedBelow", Enums::EGameMode::Timed, 1, 100, 1, 500, false},
                      GateCase{"TimedAt", Enums::EGameMode::Timed, 1, 600, 1, 500, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FactoryTest, NonRepeatedDrawRecordsAndAvoidsUsedLayouts)
{
    WriteLayouts({kDot, kBar4, kSquare2});
    BuildBoard();
    ItemFactory::ShapeTemplateSet used;
    factory->GetNonRepeatedShapeTemplate(&used);
    EXPECT_TRUE(used.empty()); // an empty set records nothing

    // One entry is enough to switch the recording on. The two draws below must then give the two
    // other layouts, in either order, and bring the set to three.
    used.insert(LoadLayout("Dot"));
    std::set<std::string> drawn;
    for (int k = 0; k < 2; ++k)
        drawn.insert(factory->GetNonRepeatedShapeTemplate(&used)->name());
    EXPECT_EQ(drawn, (std::set<std::string>{"Bar4", "Square2"}));
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(FactoryTest, NonRepeatedDrawWithEveryLayoutUsedGivesARepeat)
{
    // Late needs a score of 1000, which is not reached here, so A and B are the only layouts on
    // offer and both are already used.
    WriteLayouts({{"A", kDot.rows, 1}, {"B", kBar4.rows, 1}, {"Late", kSquare2.rows, 1, 1000}});
    BuildBoard();
    ItemFactory::ShapeTemplateSet used{LoadLayout("A"), LoadLayout("B")};
    std::set<std::string> drawn;
    // Fifty draws make it practically certain that both repeats are seen, and that a wrongly
    // offered third layout would be too.
    for (int k = 0; k < 50; ++k)
    {
        auto layout = factory->GetNonRepeatedShapeTemplate(&used);
        ASSERT_NE(layout, nullptr);
        drawn.insert(layout->name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B"})); // the gated layout stays out
    // A repeat adds nothing to the set, and the gated layout has not slipped in.
    EXPECT_EQ(used.size(), 2u);
}

TEST_F(FactoryTest, NonRepeatedDrawReachesAnUnusedLayoutWithoutChance)
{
    // Drawing with the weights until this one came up would never end.
    WriteLayouts({{"A", kDot.rows, 1}, {"B", kBar4.rows, 1}, {"Zero", kSquare2.rows, 0}});
    BuildBoard();
    // The two layouts that carry weight are used, so the only unused one has a chance of 0. It
    // must be found all the same, and it is recorded like other draws.
    ItemFactory::ShapeTemplateSet used{LoadLayout("A"), LoadLayout("B")};
    auto layout = factory->GetNonRepeatedShapeTemplate(&used);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->name(), "Zero");
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(FactoryTest, NoEligibleLayoutGivesNoPiece)
{
    // The only layout is gated by a score of 1000, so there is nothing to draw from.
    WriteLayouts({{"Late", kDot.rows, 1, 1000}});
    BuildBoard();
    EXPECT_EQ(factory->GetRandomShape(), nullptr);
    Shape* piece = TakePiece();
    // A valid piece object does not help: without a layout the call gives null.
    EXPECT_EQ(factory->CreateRandomShape(nullptr, piece->gameObject()), nullptr);
}

// Targets needing bonuses: what the board and the tray already offer is not offered again.
class FactoryBonus : public FactoryTest
{
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        // A single layout, so each new piece has four blocks and the tests differ only in their
        // bonuses.
        WriteLayouts({kBar4});
        Write("Bonus/Star", R"({"sprite": ""})");
        Write("Bonus/Gem", R"({"sprite": ""})");
        Write("Targets/Star", R"({"bonusItem": "Bonus/Star"})");
        Write("Targets/Gem", R"({"bonusItem": "Bonus/Gem"})");
        // A target without a bonus item, which no block can serve.
        Write("Targets/Score", R"({})");
        BuildBoard();
        star = engine::AssetDatabase::Load<BonusItemTemplate>("Bonus/Star");
        gem = engine::AssetDatabase::Load<BonusItemTemplate>("Bonus/Gem");
        // Hands out the address of the member, so a test can assign new targets at any time and
        // the next draw sees them.
        ShapeSpawnInputs::Current().targets = [this] { return &targets; };
    }
    Target Needing(const char* kind, int amount)
    {
        Target t(engine::AssetDatabase::Load<TargetScriptable>(std::string("Targets/") + kind));
        t.amount = amount;
        return t;
    }
    std::vector<const BonusItemTemplate*> BonusesOn(const Shape* piece)
    {
        // Raw pointers are enough for comparing with star and gem, which stay alive in the
        // fixture.
        std::vector<const BonusItemTemplate*> out;
        for (const Gameplay::Item* item : piece->GetActiveItems())
            if (item->HasBonusItem()) out.push_back(item->bonusItemTemplate.get());
        return out;
    }
    // Takes another object from the pool for each piece and leaves it outside the tray, so earlier
    // pieces do not count as an offer.
    Shape* NewPiece() { return factory->CreateRandomShape(nullptr, TakePiece()->gameObject()); }

    std::vector<Target> targets;
    std::shared_ptr<BonusItemTemplate> star, gem;
};

// The bonuses a target needs, and how many of them already lie on the grid and in the tray. A new
// one is offered only while the two together fall short of the need.
struct CoverCase
{
    const char* label;
    int needed;
    int onGrid;
    int inTray;
    bool bonusOffered;
};

class FactoryBonusCover : public FactoryBonus, public ::testing::WithParamInterface<CoverCase>
{
};

TEST_P(FactoryBonusCover, CountsWhatIsAlreadyOnTheBoardAndInTheTray)
{
    const CoverCase c = GetParam();
    targets = {Needing("Star", c.needed)};
    // Goes along row 0 and sets bonuses straight into the cells, without a piece being placed.
    for (int k = 0; k < c.onGrid; ++k)
        field->GetCell(0, k)->SetBonus(star);
    for (int k = 0; k < c.inTray; ++k)
    {
        // Each held piece carries one bonus and takes one slot, so inTray can be 3 at most.
        Shape* held = TakePiece();
        // The layout comes first, because the piece needs its blocks before one of them can take
        // the bonus.
        held->UpdateShape(LoadLayout("Bar4"));
        held->SetBonus(held->GetActiveItems()[0], star);
        Slot(k)->FillCell(held);
    }
    // Repeated because the draws are random: the answer must be the same in each round.
    for (int round = 0; round < 20; ++round)
    {
        Shape* piece = NewPiece();
        EXPECT_EQ(!BonusesOn(piece).empty(), c.bonusOffered) << "round " << round;
        // The new piece is not in the tray, so it does not count against the next one.
    }
}

// AllCovered has 2 on the grid and 1 in the tray against a need of 3, so nothing more is offered.
// OneShort has only 2 of 3. OverCovered has 3 for a need of 1, and the surplus must not count as a
// need.
INSTANTIATE_TEST_SUITE_P(Cover, FactoryBonusCover,
                         ::testing::Values(CoverCase{"AllCovered", 3, 2, 1, false},
                                           CoverCase{"OneShort", 3, 2, 0, true},
                                           CoverCase{"TrayCovers", 2, 0, 2, false},
                                           CoverCase{"OverCovered", 1, 2, 1, false},
                                           CoverCase{"NoneYet", 3, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FactoryBonus, OneShortGivesExactlyOneBonusInTheBaseKind)
{
    // Two of three stars are on the board, so one is missing. The pieces made here stay outside
    // the tray, which keeps the need at one in each round.
    targets = {Needing("Star", 3)};
    field->GetCell(0, 0)->SetBonus(star);
    field->GetCell(0, 1)->SetBonus(star);
    for (int round = 0; round < 50; ++round)
    {
        Shape* piece = NewPiece();
        const auto bonuses = BonusesOn(piece);
        // Exactly one of the four blocks carries the bonus, even though a piece could hold more.
        ASSERT_EQ(bonuses.size(), 1u);
        EXPECT_EQ(bonuses[0], star.get());
        for (const Gameplay::Item* item : piece->GetActiveItems())
            if (item->HasBonusItem())
            {
                // A block with a bonus uses the first item kind, whatever colour the piece would
                // have had.
                EXPECT_EQ(item->itemTemplate->path(), "Items/ItemTemplate 0");
            }
    }
}

TEST_F(FactoryBonus, MetTargetsScoreTargetsAndNoTargetsGiveNoBonus)
{
    // Three ways to need nothing: an amount of 0, a target without a bonus item, and an empty
    // list.
    for (const auto& list : {std::vector<Target>{Needing("Star", 0)},
                             std::vector<Target>{Needing("Score", 5)}, std::vector<Target>{}})
    {
        targets = list;
        for (int round = 0; round < 20; ++round)
            EXPECT_TRUE(BonusesOn(NewPiece()).empty());
    }
    // Clears the input function itself, which must count as having no targets and must not be
    // called.
    ShapeSpawnInputs::Current().targets = nullptr;
    EXPECT_TRUE(BonusesOn(NewPiece()).empty());
}

TEST_F(FactoryBonus, StillNeededKindsAreChosenAmong)
{
    targets = {Needing("Star", 1), Needing("Gem", 1)};
    field->GetCell(0, 0)->SetBonus(star); // stars are covered: only gems are still to be offered
    for (int round = 0; round < 30; ++round)
    {
        const auto bonuses = BonusesOn(NewPiece());
        ASSERT_EQ(bonuses.size(), 1u);
        EXPECT_EQ(bonuses[0], gem.get());
    }
    // One star still lies on the board, so four stars and five gems are missing and both kinds are
    // open again.
    targets = {Needing("Star", 5), Needing("Gem", 5)};
    std::set<const BonusItemTemplate*> kinds;
    // Which kind comes up is random. Over 60 rounds both should appear, so the set of kinds ends
    // at two.
    for (int round = 0; round < 60; ++round)
        for (const auto* kind : BonusesOn(NewPiece()))
            kinds.insert(kind);
    EXPECT_EQ(kinds.size(), 2u);
}
} // namespace DeckTests
