#include "DeckFixture.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include <set>

namespace DeckTests
{
using Gameplay::Item;
using LevelsData::BonusItemTemplate;
using LevelsData::ItemTemplate;

class ShapeTest : public DeckFixture
{
protected:
    void SetUp() override
    {
        DeckFixture::SetUp();
        WriteLayouts({kDot, kBar4, kSquare2, kColumn3});
        Write("Bonus/Star", R"({"sprite": ""})");
        BuildBoard();
        piece = TakePiece();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the piece
        // without checking it for null.
        ASSERT_NE(piece, nullptr);
        star = engine::AssetDatabase::Load<BonusItemTemplate>("Bonus/Star");
    }
    int BonusCount() const
    {
        int n = 0;
        for (const Item* item : piece->GetActiveItems())
            n += item->HasBonusItem() ? 1 : 0;
        return n;
    }

    Shape* piece = nullptr;
    std::shared_ptr<BonusItemTemplate> star;
};

TEST_F(ShapeTest, LayoutSwitchesOnItsBlocksInRowOrderAndCentresThem)
{
    piece->UpdateShape(LoadLayout("Column3"));
    const auto& active = piece->GetActiveItems();
    ASSERT_EQ(active.size(), 3u);
    // The index doubles as the expected y, so this pins the order of the list as well as its
    // contents: (0,0), (0,1), (0,2).
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(active[k]->GetPosition(), engine::Vector2Int(0, k));
        EXPECT_TRUE(active[k]->gameObject()->activeSelf());
    }
    // Counts over every cell of the piece, not just the active list, so a block left on outside
    // the layout would show up here.
    int on = 0;
    for (const auto& row : piece->row)
        for (const Item* item : row.cells)
            on += item->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 3);
    const engine::Vector3 centroid = piece->CalculateCentroid();
    EXPECT_NEAR(centroid.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centroid.y, 0.0f, 1e-3f);

    // A second layout re-centres from wherever the first left the container.
    piece->UpdateShape(LoadLayout("Square2"));
    EXPECT_EQ(piece->GetActiveItems().size(), 4u);
    EXPECT_NEAR(piece->CalculateCentroid().x, 0.0f, 1e-3f);
    EXPECT_NEAR(piece->CalculateCentroid().y, 0.0f, 1e-3f);
}

TEST_F(ShapeTest, LayoutChangeClearsBonusesAndRaisesTheUpdate)
{
    int raised = 0;
    piece->OnShapeUpdated.Add(System::Callback<>(this, "count", [&] { ++raised; }));
    piece->UpdateShape(LoadLayout("Bar4"));
    piece->SetBonus(piece->GetActiveItems()[0], star);
    piece->UpdateShape(LoadLayout("Bar4"));
    EXPECT_EQ(BonusCount(), 0);
    // One raise for each UpdateShape, even though the second applies the same layout again;
    // SetBonus in between adds none.
    EXPECT_EQ(raised, 2);
}

TEST_F(ShapeTest, ColouringSkipsBonusBlocksWhichShowTheBaseKind)
{
    piece->UpdateShape(LoadLayout("Bar4"));
    piece->SetBonus(piece->GetActiveItems()[2], star);
    const auto colour = engine::AssetDatabase::Load<ItemTemplate>("Items/ItemTemplate 2");
    piece->UpdateColor(colour);
    const auto& active = piece->GetActiveItems();
    EXPECT_EQ(active[2]->itemTemplate->path(), "Items/ItemTemplate 0");
    EXPECT_EQ(active[2]->bonusItemTemplate, star);
    for (int k : {0, 1, 3})
        EXPECT_EQ(active[k]->itemTemplate, colour);
}

// One SetBonus limit with the inclusive range of bonus counts it may give on a four-block piece.
struct BonusCase
{
    int maxValue;
    int fewest;
    int most;
};

class ShapeBonusCounts : public ShapeTest, public ::testing::WithParamInterface<BonusCase>
{
};

TEST_P(ShapeBonusCounts, FourBlockPieceGetsBonusesNeverOnNeighbouringEntries)
{
    const BonusCase c = GetParam();
    const auto bar = LoadLayout("Bar4");
    std::set<int> seen;
    for (int seed = 0; seed < 300; ++seed)
    {
        // Seeding from the loop index makes each run repeatable, and the failure message names the
        // seed to replay.
        engine::Random::InitState(static_cast<uint64_t>(seed));
        // Reapplying the layout clears the bonuses of the previous seed, so the count below
        // belongs to this seed alone.
        piece->UpdateShape(bar);
        piece->SetBonus(star, c.maxValue);
        const int count = BonusCount();
        seen.insert(count);
        ASSERT_GE(count, c.fewest) << "seed " << seed;
        ASSERT_LE(count, c.most) << "seed " << seed;
        const auto& active = piece->GetActiveItems();
        // Starts at 1 because each entry is compared with the one before it. Neighbours here are
        // neighbours in list order.
        for (size_t k = 1; k < active.size(); ++k)
            ASSERT_FALSE(active[k]->HasBonusItem() && active[k - 1]->HasBonusItem()) << "seed " << seed;
    }
    // Every allowed count turns up over the run.
    EXPECT_EQ(static_cast<int>(seen.size()), c.most - c.fewest + 1);
}

// A limit of 5 still gives at most 2: among four entries, only pairs such as 0 and 2, 0 and 3 or 1
// and 3 avoid touching, and a third bonus would have to touch one.
INSTANTIATE_TEST_SUITE_P(MaxValues, ShapeBonusCounts,
                         ::testing::Values(BonusCase{1, 1, 1}, BonusCase{5, 1, 2}, BonusCase{2, 1, 2}));

// A kind with a custom stand-in: the piece shows pooled stand-ins and gets its own items back when it goes
// back to its pool.
class ShapeCustomItems : public ShapeTest
{
protected:
    void SetUp() override
    {
        ShapeTest::SetUp();
        // The name registered here must match the customItemTemplate value in the JSON below.
        engine::Prefab::Register(engine::Prefab(
            "TowerItem", [](engine::GameObject* parent)
            { return Gameplay::BoardPrefabs::BuildItem(parent, 120, "TowerItem")->gameObject(); }));
        Write("Items/Tower", R"({"topColor": "#FFFFFFFF", "customItemTemplate": "TowerItem"})");
        tower = engine::AssetDatabase::Load<ItemTemplate>("Items/Tower");
    }
    std::shared_ptr<ItemTemplate> tower;
};

TEST_F(ShapeCustomItems, StandInsReplaceTheBlocksAndLeaveOnDisable)
{
    piece->UpdateShape(LoadLayout("Square2"));
    // A copy, not a reference: colouring changes the piece's active list, and the old pointers are
    // needed for comparison afterwards.
    const std::vector<Item*> own = piece->GetActiveItems();
    // Cell (4, 4) lies outside the 2 × 2 square, so it stands for the blocks that are switched
    // off.
    Item* ownCorner = piece->row[4].cells[4];

    piece->UpdateColor(tower);
    const auto& active = piece->GetActiveItems();
    ASSERT_EQ(active.size(), 4u);
    for (size_t k = 0; k < active.size(); ++k)
    {
        EXPECT_NE(active[k], own[k]);
        EXPECT_EQ(active[k]->itemTemplate, tower);
        EXPECT_EQ(active[k]->GetPosition(), own[k]->GetPosition());
        EXPECT_TRUE(active[k]->gameObject()->activeSelf());
        EXPECT_FALSE(own[k]->gameObject()->activeSelf());
    }
    EXPECT_EQ(piece->customItems.size(), 25u);
    EXPECT_FALSE(
        piece->row[4].cells[4]->gameObject()->activeSelf()); // stand-in of an inactive block stays off

    // Colouring again swaps stand-ins, it does not stack them.
    piece->UpdateColor(tower);
    EXPECT_EQ(piece->customItems.size(), 25u);
    EXPECT_EQ(piece->originalItems[engine::Vector2Int(4, 4)], ownCorner);

    piece->gameObject()->SetActive(false);
    EXPECT_TRUE(piece->customItems.empty());
    EXPECT_TRUE(piece->originalItems.empty());
    // Compares pointers in order, so the very same items must be back in their old places.
    EXPECT_EQ(piece->GetActiveItems(), own);
    EXPECT_EQ(piece->row[4].cells[4], ownCorner);
}

TEST_F(ShapeTest, PieceGrowsIntoItsSlotWithAnOvershoot)
{
    piece->UpdateShape(LoadLayout("Bar4"));
    Slot(0)->FillCell(piece);
    // Read before any frame has run: filling the slot sets the scale to zero at once.
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 0.0f);
    float highest = 0;
    for (int frame = 1; frame <= 30; ++frame)
    {
        Frames(1);
        // Growth is expected to take 30 frames, so frame 15 samples the curve at 0.5. OutBack
        // rises above 1 before settling, which is where the overshoot comes from.
        const float expected =
            CellDeck::kTrayScale * engine::Easing::Evaluate(engine::Ease::OutBack, frame / 30.0f);
        ASSERT_NEAR(piece->transform()->localScale().x, expected, 1e-3f) << "frame " << frame;
        highest = std::max(highest, piece->transform()->localScale().x);
    }
    EXPECT_GT(highest, CellDeck::kTrayScale * 1.05f);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, CellDeck::kTrayScale);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().y, CellDeck::kTrayScale);
}

TEST_F(ShapeTest, APieceMovedToAnotherSlotMidGrowthEndsAtTrayScale)
{
    piece->UpdateShape(LoadLayout("Dot"));
    Slot(0)->FillCell(piece);
    // A third of the 30-frame growth, so the piece is part-way up when it changes slots.
    Frames(10);
    Slot(0)->Forget();
    Slot(1)->FillCell(piece);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 0.0f);
    // One frame more than a full growth, counted from the second fill, which restarted the scale
    // at zero.
    Frames(31);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, CellDeck::kTrayScale);
    EXPECT_EQ(piece->transform()->parent(), Slot(1)->transform());
}
} // namespace DeckTests
