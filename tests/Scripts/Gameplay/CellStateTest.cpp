/*
 * Drives board cells through filling, previews, failed fills, clearing and pooled custom items,
 * and checks what each step leaves behind. A cell's state is spread over its busy flag, its
 * opacity, the kind its item shows and the kind saved under a preview, and these must stay in
 * step. Previews change the look and ClearCell takes them back. Clearing a line means
 * SetDestroying(true), then DestroyCell, then frames for the shrink to play. Custom kinds replace
 * the cell's item with one from a shared pool, so anything left on a returned item would turn up
 * in another cell.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/Bonus.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/ui/Image.h"
#include <functional>

namespace
{
// The members are public because the case table's lambdas reach them through a CellStateTest
// reference, which protected access from a derived test class would not allow.
class CellStateTest : public BoardFixture
{
public:
    Cell* cell = nullptr;
    std::shared_ptr<ItemTemplate> own = Kind("own", {0.9f, 0.3f, 0.3f, 1});
    std::shared_ptr<ItemTemplate> dragged = Kind("dragged", {0.3f, 0.9f, 0.3f, 1});

    void SetUp() override
    {
        BoardFixture::SetUp();
        cell = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(nullptr);
    }
    // Goes through the cell's current item, so it follows a swap to a custom item and back.
    const ItemTemplate* Shown() const { return cell->item->itemTemplate.get(); }
};
} // namespace

TEST_F(CellStateTest, ClearCellUndoesPreviewsAndLeavesFilledCellsFilled)
{
    // One way to bring a cell into a state, and what must be true once ClearCell has run on it.
    struct Case
    {
        const char* state;
        std::function<void(CellStateTest&)> enter;
        bool busy;
        float opacity;
        bool ownKind; // shows its own kind afterwards
    };
    const Case cases[] = {
        {"empty", [](CellStateTest&) {}, false, 0.0f, false},
        {"filled", [](CellStateTest& t) { t.cell->FillCell(t.own); }, true, 1.0f, true},
        {"drop preview", [](CellStateTest& t) { t.cell->HighlightCell(t.dragged); }, false, 0.0f, false},
        {"line preview",
         [](CellStateTest& t)
         {
             t.cell->FillCell(t.own);
             t.cell->HighlightCellFill(t.dragged);
         },
         true, 1.0f, true},
        {"line preview where two lines cross",
         [](CellStateTest& t)
         {
             // The second call must not save the kind on display. After the first call the cell
             // shows dragged and has saved own; saving again would overwrite own with dragged, and
             // ClearCell would bring back the wrong block.
             t.cell->FillCell(t.own);
             t.cell->HighlightCellFill(t.dragged);
             t.cell->HighlightCellFill(t.dragged);
         },
         true, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // Each case gets a new cell, so no state carries over from the case before. It is stored
        // in the member because the lambdas work on that.
        cell = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(nullptr);
        c.enter(*this);
        cell->ClearCell();
        EXPECT_EQ(cell->busy, c.busy);
        EXPECT_EQ(Opacity(cell), c.opacity);
        // A cell that ends up empty is invisible, so the kind its item still holds does not
        // matter.
        if (c.ownKind)
        {
            EXPECT_EQ(Shown(), own.get());
        }
        // A leftover saved kind could be restored by a later clear, over whatever block lies there
        // by then.
        EXPECT_EQ(cell->saveTemplate, nullptr);
    }
}

TEST_F(CellStateTest, PreviewStatesShowTheDraggedKind)
{
    cell->HighlightCell(dragged);
    EXPECT_FALSE(cell->busy);
    EXPECT_FLOAT_EQ(Opacity(cell), 0.05f);
    EXPECT_EQ(Shown(), dragged.get());
    EXPECT_FALSE(cell->IsEmptyPreview());
    // The argument decides whether a preview counts as occupying the cell: it is empty with false
    // and taken with true, while busy stays false.
    EXPECT_TRUE(cell->IsEmpty(false));
    EXPECT_FALSE(cell->IsEmpty(true));
    cell->ClearCell();

    cell->FillCell(own);
    cell->HighlightCellFill(dragged);
    EXPECT_TRUE(cell->busy);
    EXPECT_EQ(Shown(), dragged.get());
    // The cell's own kind is kept aside while the dragged one shows. This is what ClearCell uses
    // to undo the preview.
    EXPECT_EQ(cell->saveTemplate, own);
}

TEST_F(CellStateTest, ALinePreviewKeepsTheKindOfABonusBlock)
{
    cell->FillCell(own);
    cell->SetBonus(std::make_shared<BonusItemTemplate>());
    cell->HighlightCellFill(dragged);
    // On a cell with a bonus the line preview does not swap the kind, so the block stays
    // recognisable.
    EXPECT_EQ(Shown(), own.get());
}

TEST_F(CellStateTest, FailedFillShowsTheKindWithoutFillingTheCell)
{
    cell->FillCellFailed(own);
    EXPECT_FALSE(cell->busy);
    // Fully visible yet not busy, so opacity alone must not be used to decide whether a cell is
    // taken.
    EXPECT_EQ(Opacity(cell), 1.0f);
    EXPECT_EQ(Shown(), own.get());
}

TEST_F(CellStateTest, DestroyCellShrinksTheItemAwayThenEmptiesTheCell)
{
    cell->FillCell(own);
    cell->SetBonus(std::make_shared<BonusItemTemplate>());
    // The flag is raised before DestroyCell, as in the other clearing tests here. It stays up
    // during the shrink and drops when the shrink ends.
    cell->SetDestroying(true);
    cell->DestroyCell();
    EXPECT_FALSE(cell->busy) << "free at once";
    Frames(6, 0.02f); // 0.12 s
    const float mid = cell->item->transform()->localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_TRUE(cell->IsDestroying());
    // Twelve frames in all make 0.24 s, enough for the shrink to finish. The item is then hidden
    // by opacity and its scale put back to 1, so the next fill needs no repair.
    Frames(6, 0.02f);
    EXPECT_FALSE(cell->IsDestroying());
    EXPECT_EQ(Opacity(cell), 0.0f);
    EXPECT_EQ(cell->item->transform()->localScale().x, 1.0f) << "ready for the next block";
    EXPECT_FALSE(cell->HasBonusItem());
}

TEST_F(CellStateTest, AnimateFillDropsInAndComesToRest)
{
    cell->FillCell(own);
    auto* rect = engine::RectTransform::Of(cell->item);
    // Taken before any animation starts, as the position the item must come back to.
    const engine::Vector2 rest = rect->anchoredPosition();
    cell->AnimateFill();
    // The item is lifted by 40 units within the call, before a frame runs, so it does not flash at
    // its resting place first.
    EXPECT_EQ(rect->anchoredPosition(), rest + engine::Vector2(0, 40));
    Frames(6, 0.02f); // past the 0.12 s drop: near the overshoot below
    EXPECT_LT(rect->anchoredPosition().y, rest.y + 40);
    // The item is off its place at this moment. If the second call took the current position as
    // the rest place, the item would end up displaced.
    cell->AnimateFill(); // interrupted: the rest place stays
    Frames(60, 0.02f);
    EXPECT_NEAR(rect->anchoredPosition().x, rest.x, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, rest.y, 1e-4f);
}

TEST_F(CellStateTest, HighlightedAndDisabledCellsChangeOnlyTheirLookAndHitArea)
{
    cell->HighlightCellTutorial();
    const engine::Color highlight{0.16862746f, 0.23137255f, 0.47058824f, 1.0f};
    EXPECT_EQ(cell->image->color(), highlight);
    EXPECT_FALSE(cell->IsDisabled());
    cell->DisableCell();
    EXPECT_TRUE(cell->IsDisabled());
    EXPECT_FALSE(cell->hitArea->enabled());
    // Disabling switches off the hit area, so touches miss the cell, but code can still fill it.
    cell->FillCell(own);
    EXPECT_TRUE(cell->busy) << "a disabled cell fills like any other";
}

TEST_F(CellStateTest, CustomKindsTakeItemsFromOneSharedPool)
{
    // Static, so the captureless lambda can count how often the pool has a new item built.
    static int built = 0;
    auto build = [](engine::GameObject* parent)
    {
        ++built;
        return Tessel::Scripts::Gameplay::BoardPrefabs::BuildItem(parent)->gameObject();
    };
    const engine::Prefab* custom = engine::Prefab::Register(engine::Prefab("Test Custom Item", build));
    ASSERT_NE(custom, nullptr);
    auto special = Kind("special");
    special->customItemTemplate = "Test Custom Item";

    Cell* other = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(nullptr);
    // Remembered before the fill, because afterwards cell->item points to the custom item.
    Item* ownItem = cell->item.Get();
    cell->FillCell(special);
    other->FillCell(special);
    ASSERT_NE(cell->customItem, nullptr);
    ASSERT_NE(other->customItem, nullptr);
    EXPECT_NE(cell->customItem.Get(), other->customItem.Get());
    EXPECT_EQ(cell->item.Get(), cell->customItem.Get());
    EXPECT_FALSE(ownItem->gameObject()->activeSelf()) << "the own item is set aside";
    EXPECT_EQ(cell->originalItem.Get(), ownItem);
    auto& pool = Cell::GetOrCreatePool("Test Custom Item");
    // Addresses are compared to show that the same name yields the very same pool and not an equal
    // copy.
    EXPECT_EQ(&pool, &Cell::GetOrCreatePool("Test Custom Item"));
    EXPECT_EQ(pool.CountActive(), 2);

    cell->HighlightCell(special); // a second custom kind on the same cell swaps, it does not leak
    // Two cells use one item each. If the swap took a new item without giving back the old one,
    // the count would be 3.
    EXPECT_EQ(pool.CountActive(), 2);

    cell->ClearCell();
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(cell->item.Get(), ownItem);
    EXPECT_TRUE(ownItem->gameObject()->activeSelf());

    // One item already waits in the pool, so refilling both cells must not call the builder again.
    const int before = built;
    other->ClearCell();
    cell->FillCell(special);
    other->FillCell(special);
    EXPECT_EQ(built, before) << "returned items are handed out again";
}

TEST_F(CellStateTest, ACustomItemBackFromAClearedLineCarriesNoBonus)
{
    auto build = [](engine::GameObject* parent)
    { return Tessel::Scripts::Gameplay::BoardPrefabs::BuildItem(parent)->gameObject(); };
    // Pools are looked up by prefab name, so a name of its own keeps this test's items apart from
    // those of the others.
    ASSERT_NE(engine::Prefab::Register(engine::Prefab("Test Bonus Custom Item", build)), nullptr);
    auto special = Kind("special");
    special->customItemTemplate = "Test Bonus Custom Item";

    cell->FillCell(special);
    cell->SetBonus(std::make_shared<BonusItemTemplate>());
    Item* custom = cell->customItem.Get();
    ASSERT_NE(custom, nullptr);
    cell->SetDestroying(true);
    cell->DestroyCell();
    // 15 frames of 0.02 s make 0.3 s, longer than the shrink, so the item is back in the pool by
    // now.
    Frames(15, 0.02f);
    EXPECT_FALSE(cell->HasBonusItem());

    Cell* next = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(nullptr);
    next->FillCell(special);
    // The checks below prove something only if this is the item that carried the bonus, so a
    // different one ends the test.
    ASSERT_EQ(next->customItem.Get(), custom) << "the same item, handed out again";
    EXPECT_FALSE(next->HasBonusItem());
    EXPECT_FALSE(custom->bonus->gameObject()->activeSelf());
    EXPECT_EQ(custom->transform()->localScale().x, 1.0f);
}

TEST_F(CellStateTest, ACustomItemTakenBackMidShrinkStopsShrinking)
{
    auto build = [](engine::GameObject* parent)
    { return Tessel::Scripts::Gameplay::BoardPrefabs::BuildItem(parent)->gameObject(); };
    ASSERT_NE(engine::Prefab::Register(engine::Prefab("Test Shrinking Custom Item", build)), nullptr);
    auto special = Kind("special");
    special->customItemTemplate = "Test Shrinking Custom Item";

    cell->FillCell(special);
    Item* custom = cell->customItem.Get();
    cell->SetDestroying(true);
    cell->DestroyCell();
    // Three frames are 0.06 s, and the shrink is still under way at 0.12 s, so the clear
    // interrupts it.
    Frames(3, 0.02f);
    cell->ClearCell(); // the item goes back to the pool halfway through the shrink

    Cell* next = Tessel::Scripts::Gameplay::BoardPrefabs::BuildCell(nullptr);
    next->FillCell(special);
    ASSERT_EQ(next->customItem.Get(), custom);
    // 0.3 s is more than the old shrink had left. Were its tween still alive, it would scale down
    // the item that now belongs to the other cell.
    Frames(15, 0.02f);
    EXPECT_EQ(custom->transform()->localScale().x, 1.0f) << "the old line's tween no longer drives it";
    EXPECT_TRUE(next->busy);
    EXPECT_FALSE(cell->IsDestroying()) << "the cleared cell still ends its clearing";
}

TEST_F(CellStateTest, ABlockDroppedOnACellStillShrinkingStaysWhole)
{
    // The cell is free the moment its line starts to clear, so a quick player can drop onto it at once.
    auto bonus = std::make_shared<BonusItemTemplate>();
    cell->FillCell(own);
    cell->SetDestroying(true);
    cell->DestroyCell();
    Frames(3, 0.02f);
    // 0.06 s into the shrink the cell is no longer busy but its item is still getting smaller. The
    // fill has to take over from the running animation.
    cell->FillCell(dragged);
    cell->SetBonus(bonus); // the dropped block carries one of its own
    cell->AnimateFill();
    // 1.2 s outlast both the old shrink and the new drop, so anything the old clearing does at its
    // end has happened by the checks.
    Frames(60, 0.02f);
    EXPECT_FALSE(cell->IsDestroying()) << "a clearing that never ends hides the cell from line previews";
    EXPECT_TRUE(cell->busy);
    EXPECT_EQ(Opacity(cell), 1.0f);
    EXPECT_EQ(Shown(), dragged.get());
    EXPECT_EQ(cell->item->transform()->localScale().x, 1.0f);
    // A finished clearing normally hides the cell and removes its bonus. Here that ending must not
    // touch the new block, so its opacity, kind, scale and bonus are all checked.
    EXPECT_EQ(cell->GetBonusItem(), bonus);
}
