/*
 * Checks how the tray of three slots deals, refills, fades and empties its pieces on a real board
 * built by the shared fixture. Tests bring the board into a known state, then either call the tray
 * directly or raise the piece-placed event, and read the slots back. Placing a piece empties its
 * slot, and only when the last one is gone does the tray deal again. Fading and the delayed deal
 * on level load happen over frames, so those tests step the loop before looking. A second fixture
 * repeats part of this with pooling switched on, and a last test checks the slot geometry.
 */
#include "DeckFixture.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/ConstructionScope.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace DeckTests
{
class TrayTest : public DeckFixture
{
protected:
    void SetUp() override
    {
        DeckFixture::SetUp();
        // The layouts must be written before the board is built. Their sizes differ so that a hole
        // can be cut to admit some and refuse others: one cell takes only the dot, a 2 × 2 hole
        // the dot and the square.
        WriteLayouts({kDot, kBar4, kSquare2, kColumn3});
        BuildBoard();
    }
    // Holds null for an empty slot, whereas GetShapes lists only the pieces present, so the two
    // agree just when the tray is full.
    std::vector<Shape*> Pieces() const { return {PieceIn(0), PieceIn(1), PieceIn(2)}; }
};

TEST_F(TrayTest, DealsThreePiecesIntoAnEmptyTray)
{
    tray->FillCellDecks(nullptr);
    const auto pieces = Pieces();
    for (int k = 0; k < 3; ++k)
    {
        ASSERT_NE(pieces[k], nullptr) << "slot " << k;
        EXPECT_TRUE(pieces[k]->gameObject()->activeInHierarchy());
        EXPECT_EQ(pieces[k]->transform()->parent(), Slot(k)->transform());
        EXPECT_NE(pieces[k]->GetAppliedTemplate(), nullptr);
        EXPECT_FALSE(pieces[k]->GetActiveItems().empty());
    }
    // Compares order as well as content: the list runs from slot 0 to slot 2.
    EXPECT_EQ(tray->GetShapes(), pieces);
}

TEST_F(TrayTest, FirstTwoPlacementsLeaveTheOtherSlotsAndTheThirdRefillsAll)
{
    tray->FillCellDecks(nullptr);
    const auto dealt = Pieces();

    // Raises the event only, so nothing lands on the field. The tray reacts during the call, and
    // the slots can be read without stepping a frame.
    Place(dealt[0]);
    EXPECT_TRUE(Slot(0)->IsEmpty());
    EXPECT_EQ(PieceIn(1), dealt[1]);
    EXPECT_EQ(PieceIn(2), dealt[2]);
    EXPECT_EQ(tray->GetShapes(), (std::vector<Shape*>{dealt[1], dealt[2]}));
    // The placed piece went back to its pool: no longer shown.
    EXPECT_FALSE(dealt[0]->gameObject()->activeSelf() && !dealt[0]->gameObject()->isPendingDestroy());
    Frames(1);

    // Slot 2 goes before slot 1, so the refill is shown to depend on the number of pieces left and
    // not on the order of placing.
    Place(dealt[2]);
    EXPECT_TRUE(Slot(0)->IsEmpty());
    EXPECT_EQ(PieceIn(1), dealt[1]);
    EXPECT_TRUE(Slot(2)->IsEmpty());
    Frames(1);

    // The last piece leaves the tray empty, and the refill has already happened when this call
    // returns.
    Place(dealt[1]);
    for (int k = 0; k < 3; ++k)
    {
        ASSERT_FALSE(Slot(k)->IsEmpty()) << "slot " << k;
        EXPECT_TRUE(PieceIn(k)->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(tray->GetShapes().size(), 3u);
}

TEST_F(TrayTest, PlacingAPieceNotInTheTrayChangesNothing)
{
    tray->FillCellDecks(nullptr);
    const auto dealt = Pieces();
    // Comes from the tray's own pool but is never put in a slot, so the event names a piece the
    // tray does not hold.
    Shape* stranger = TakePiece();
    Place(stranger);
    EXPECT_EQ(Pieces(), dealt);
}

TEST_F(TrayTest, RefillWhereNothingFitsLeavesSlotsOneAndTwoEmpty)
{
    // With an empty list of exceptions the whole board is filled, so not even the dot has room.
    FillAllBut({});
    tray->FillCellDecks(nullptr);
    // Slot 0 is dealt without regard to the fit, so it gets a piece even here. Slots 1 and 2 need
    // a fitting layout, find none and stay empty.
    ASSERT_FALSE(Slot(0)->IsEmpty());
    EXPECT_FALSE(field->CanPlaceShape(*PieceIn(0)));
    EXPECT_TRUE(Slot(1)->IsEmpty());
    EXPECT_TRUE(Slot(2)->IsEmpty());
}

// One free cell: only the dot fits. Slot 1 is always drawn from the fitting layouts; slot 2 too unless slots
// 0 and 1 both fit already.
TEST_F(TrayTest, RefillKeepsTheSecondSlotPlaceable)
{
    FillAllBut({{3, 3}});
    // The draws are random, so one round could pass by luck. Thirty rounds give slot 0 both
    // fitting and unfitting pieces to react to.
    for (int round = 0; round < 30; ++round)
    {
        tray->ClearCellDecks();
        tray->FillCellDecks(nullptr);
        ASSERT_FALSE(Slot(1)->IsEmpty());
        EXPECT_EQ(PieceIn(1)->GetAppliedTemplate()->name(), "Dot");
        // Slot 1 holds the dot and fits, so slot 2 is free to be anything only if slot 0 fits too.
        // If slot 0 holds a bar, for example, slot 2 must be the dot.
        const bool firstFits = field->CanPlaceShape(*PieceIn(0));
        ASSERT_FALSE(Slot(2)->IsEmpty());
        if (!firstFits)
        {
            EXPECT_EQ(PieceIn(2)->GetAppliedTemplate()->name(), "Dot") << "round " << round;
        }
        Frames(1);
    }
}

TEST_F(TrayTest, OpacityFollowsTheFit)
{
    tray->FillCellDecks(nullptr);
    Frames(1);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(Slot(k)->GetShownAlpha(), CellDeck::kFitAlpha);

    FillAllBut({});
    Frames(1);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(Slot(k)->GetShownAlpha(), CellDeck::kNoFitAlpha);
        // The slot's alpha must also reach the blocks, so the colour of each one is checked as
        // well.
        for (Gameplay::Item* item : PieceIn(k)->GetActiveItems())
            EXPECT_NEAR(item->topColor->color().a, CellDeck::kNoFitAlpha, 1e-5f);
    }
}

// The fit is worked out again only on a change, so every change that can turn it must be seen: a placement
// that leaves no room, a clear that makes room again, a new layout, a recolour over the fade, a new grid.
TEST_F(TrayTest, OpacityFollowsEveryChangeOfTheBoardOrThePiece)
{
    // Fixed layouts instead of a random deal, so the expected alphas below can be listed by slot:
    // bar, dot, square.
    tray->FillCellDecksWithShapes({LoadLayout("Bar4"), LoadLayout("Dot"), LoadLayout("Square2")});
    constexpr float fit = CellDeck::kFitAlpha;
    constexpr float none = CellDeck::kNoFitAlpha;
    // One change to the board or a piece, with the alpha expected in slots 0 to 2 a frame later.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        float alpha[3];
    };
    // The steps build on one another and must keep their order. Four free cells in row 0 take the
    // bar and the dot, but the square needs two rows. Filling (0, 3) leaves three cells, too few
    // for the bar, and clearing it brings the bar back.
    const Step steps[] = {
        {"an empty board", [] {}, {fit, fit, fit}},
        {"one row of four left free",
         [&] {
             FillAllBut({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
         },
         {fit, fit, none}},
        {"a block placed in that row",
         [&] { field->GetCell(0, 3)->FillCell(factory->GetColor()); },
         {none, fit, none}},
        {"that block cleared", [&] { field->GetCell(0, 3)->DestroyCell(); }, {fit, fit, none}},
        {"the square laid out again as a dot",
         [&] { PieceIn(2)->UpdateShape(LoadLayout("Dot")); },
         {fit, fit, fit}},
        {"the last room taken", [&] { FillAllBut({}); }, {none, none, none}},
        {"a faded piece recoloured",
         [&] { PieceIn(0)->UpdateColor(factory->GetColor()); },
         {none, none, none}},
        {"a new empty grid", [&] { field->GenerateField(8, 8); }, {fit, fit, fit}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        // The alpha is brought up to date by the frame loop, so one frame must pass between the
        // change and the check.
        Frames(1);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_FLOAT_EQ(Slot(k)->GetShownAlpha(), step.alpha[k]) << "slot " << k;
            for (Gameplay::Item* item : PieceIn(k)->GetActiveItems())
                EXPECT_NEAR(item->topColor->color().a, step.alpha[k], 1e-5f) << "slot " << k;
        }
    }
}

TEST_F(TrayTest, LevelLoadDealsFittingPiecesAfterTheDelay)
{
    // The 2 × 2 hole takes the dot and the square but neither the bar of four nor the column of
    // three, so an unfiltered deal would soon show.
    FillAllBut({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    tray->OnSceneActivated(nullptr);
    Frames(6); // 0.1 s
    EXPECT_TRUE(tray->GetShapes().empty());
    // Fourteen frames in total, about 0.23 s.
    Frames(8); // past 0.2 s
    ASSERT_EQ(tray->GetShapes().size(), 3u);
    for (Shape* piece : tray->GetShapes())
        EXPECT_TRUE(field->CanPlaceShape(*piece)) << piece->GetAppliedTemplate()->name();
}

TEST_F(TrayTest, LevelLoadWhereNothingFitsFallsBackToRandomPieces)
{
    FillAllBut({});
    // Called directly, so there is no delay to wait out. Three pieces are expected although none
    // of them can be placed.
    tray->FillFitShapesOnly();
    EXPECT_EQ(tray->GetShapes().size(), 3u);
}

TEST_F(TrayTest, AfterAContinuedLossEverySlotGetsAFittingPieceOrStaysEmpty)
{
    tray->FillCellDecks(nullptr);
    // The board is filled after the deal, so the tray holds old pieces that may not fit. The
    // update must replace them, and only the dot fits one cell.
    FillAllBut({{7, 7}});
    tray->UpdateCellDeckAfterFail();
    ASSERT_EQ(tray->GetShapes().size(), 3u);
    for (Shape* piece : tray->GetShapes())
        EXPECT_EQ(piece->GetAppliedTemplate()->name(), "Dot");

    // Here there is no fallback to random pieces, unlike the level load: with no room at all the
    // slots are left empty.
    FillAllBut({});
    tray->UpdateCellDeckAfterFail();
    EXPECT_TRUE(tray->GetShapes().empty());
}

TEST_F(TrayTest, TutorialFills)
{
    const auto bar = LoadLayout("Bar4");
    const auto square = LoadLayout("Square2");

    tray->FillCellDecksWithShapes({});
    EXPECT_TRUE(tray->GetShapes().empty());

    // Layouts go into the slots in list order, and a slot beyond the end of the list stays empty.
    tray->FillCellDecksWithShapes({bar, square});
    ASSERT_FALSE(Slot(0)->IsEmpty());
    // Compares pointers, so the piece must carry the very template object that was passed in.
    EXPECT_EQ(PieceIn(0)->GetAppliedTemplate(), bar);
    EXPECT_EQ(PieceIn(1)->GetAppliedTemplate(), square);
    EXPECT_TRUE(Slot(2)->IsEmpty());

    tray->AddShapeToFreeCell(bar);
    ASSERT_FALSE(Slot(2)->IsEmpty());
    EXPECT_EQ(PieceIn(2)->GetAppliedTemplate(), bar);
    const auto full = Pieces();
    tray->AddShapeToFreeCell(square); // no free slot: nothing changes
    EXPECT_EQ(Pieces(), full);
}

TEST_F(TrayTest, DisablingTheTrayEmptiesItAndStopsListening)
{
    tray->FillCellDecks(nullptr);
    tray->gameObject()->SetActive(false);
    EXPECT_TRUE(tray->GetShapes().empty());
    // No piece is named, yet a listening tray would refill here because it is empty. That it stays
    // empty shows that it no longer listens.
    Place(nullptr);
    EXPECT_TRUE(tray->GetShapes().empty());
    tray->gameObject()->SetActive(true);
    Place(nullptr); // listening again: an empty tray refills
    EXPECT_EQ(tray->GetShapes().size(), 3u);
}

TEST_F(TrayTest, SlotDumpNamesTheLayoutBlocksAndOpacity)
{
    tray->FillCellDecksWithShapes({LoadLayout("Square2")});
    Frames(1);
    nlohmann::json state;
    Slot(0)->DumpState(state);
    EXPECT_FALSE(state["empty"].get<bool>());
    EXPECT_EQ(state["shape"]["layout"], "Square2");
    ASSERT_EQ(state["shape"]["blocks"].size(), 4u);
    // Blocks are listed row by row, so the second block of the square is its right neighbour at
    // (1, 0).
    EXPECT_EQ(state["shape"]["blocks"][1]["x"], 1);
    EXPECT_EQ(state["shape"]["blocks"][1]["y"], 0);
    // A prefix test: rfind from position 0 gives 0 only if the text starts with this. The number
    // after it depends on the colour drawn, so it is left open.
    EXPECT_EQ(state["shape"]["blocks"][0]["kind"].get<std::string>().rfind("Items/ItemTemplate ", 0), 0u);
    EXPECT_EQ(state["shape"]["blocks"][0]["bonus"], "");
    EXPECT_FLOAT_EQ(state["shape"]["opacity"].get<float>(), 1.0f);

    nlohmann::json empty;
    Slot(1)->DumpState(empty);
    EXPECT_TRUE(empty["empty"].get<bool>());
}
} // namespace DeckTests

namespace DeckTests
{
// With pooling on, as in the game: placed pieces wait in their pool and the next refill takes them back.
class PooledTrayTest : public TrayTest
{
protected:
    void SetUp() override
    {
        // Opened before the base set-up, so the whole test runs on a store held in memory.
        engine::PlayerPrefs::OpenInMemory();
        TrayTest::SetUp();
        {
            engine::ConstructionScope scope;
            manager = engine::GameObject::Create("GameManager")->AddComponent<System::GameManager>();
            manager->GameSettings = std::make_shared<Settings::GameSettings>();
            manager->GameSettings->enablePool = true;
        }
        manager->isTutorialMode = false;
    }
    void TearDown() override
    {
        TrayTest::TearDown();
        engine::PlayerPrefs::OpenInMemory(); // a fresh store for whoever comes next
    }
    System::GameManager* manager = nullptr;
};

TEST_F(PooledTrayTest, PlacedPiecesAreReusedByTheNextRefill)
{
    tray->FillCellDecks(nullptr);
    const auto dealt = Pieces();
    // The third placement triggers the refill inside its event. The vector being walked is a copy,
    // so the new deal does not disturb the loop.
    for (Shape* piece : dealt)
        Place(piece);
    // Dealt again from the same three objects, now each at full tray scale after its growth.
    const auto refilled = Pieces();
    // Compared as sets, because the pool may hand the objects back in another slot order.
    std::set<Shape*> again(refilled.begin(), refilled.end());
    EXPECT_EQ(again, std::set<Shape*>(dealt.begin(), dealt.end()));
    // Forty frames, about 0.67 s, leave time for the growth to finish before the scale is checked.
    Frames(40);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(PieceIn(k)->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(PieceIn(k)->transform()->localScale().x, CellDeck::kTrayScale);
    }
}

TEST_F(PooledTrayTest, TutorialModeLeavesTheRefillToTheTutorial)
{
    manager->isTutorialMode = true;
    tray->FillCellDecks(nullptr);
    EXPECT_TRUE(tray->GetShapes().empty());
    tray->OnSceneActivated(nullptr);
    // Half a second, well past the 0.2 s delay of the level load, so a late deal would be caught.
    Frames(30);
    EXPECT_TRUE(tray->GetShapes().empty());
}
} // namespace DeckTests

namespace DeckTests
{
TEST_F(TrayTest, SlotsShareTheTrayInARowOrAColumn)
{
    // Fetches the rectangle afresh on each call, so the values read after the second layout are
    // the new ones.
    auto slotRect = [&](int k) { return engine::RectTransform::Of(Slot(k)); };
    // Row: left to right, each a third of the width, full height.
    for (int k = 0; k < 3; ++k)
    {
        // The fixture's tray is 1080 × 360, and 1080 / 3 gives 360 for the width.
        EXPECT_NEAR(slotRect(k)->size().x, 360, 1e-3f);
        EXPECT_NEAR(slotRect(k)->size().y, 360, 1e-3f);
    }
    EXPECT_LT(slotRect(0)->position().x, slotRect(1)->position().x);
    EXPECT_LT(slotRect(1)->position().x, slotRect(2)->position().x);

    // Passing true stacks the slots: each keeps the full width of 1080 and gets 360 / 3 = 120 of
    // the height.
    Gameplay::DeckPrefabs::LayOutSlots(tray, true);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(slotRect(k)->size().x, 1080, 1e-3f);
        EXPECT_NEAR(slotRect(k)->size().y, 120, 1e-3f);
        EXPECT_NEAR(slotRect(k)->position().x, slotRect(0)->position().x, 1e-3f);
    }
    // Slot 0 is on top, since y grows upwards here.
    EXPECT_GT(slotRect(0)->position().y, slotRect(1)->position().y);
    EXPECT_GT(slotRect(1)->position().y, slotRect(2)->position().y);
}
} // namespace DeckTests
