/*
 * Runs one grid square from three pieces of state: `busy` says a block occupies it, the opacity of
 * the shown item is what previews look at, and `saveTemplate` holds the kind to put back after a
 * line preview. Filling, previewing and destroying change these in different combinations, and
 * ClearCell undoes a preview. `item` is either the cell's own item or a pooled custom one standing
 * in for it, in which case `originalItem` remembers the own one. A counter shared by all cells
 * tells caches when the set of filled cells has changed.
 */
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
const engine::Color Cell::HighlightColor{0.16862746f, 0.23137255f, 0.47058824f, 1.0f};
const engine::Color Cell::DisabledColor{0.08f, 0.06f, 0.2f, 0.35f};

namespace
{
// The drop-in of a placed block: up 40, overshoot 6 below, settle, then a small vertical shiver.
constexpr float kDropHeight = 40;
constexpr float kDropOvershoot = 6;
constexpr float kDropInTime = 0.12f;
constexpr float kDropSettleTime = 0.08f;
constexpr float kShakeTime = 0.8f;
constexpr int kShakeVibrato = 3;

// Bumped on every change of which cells are filled; a reset bumps it too, so no cache from before matches.
uint64_t g_filledVersion = 1;
[[maybe_unused]] const bool g_registered =
    engine::GlobalState::Register("cell fills", [] { ++g_filledVersion; });

// Takes a weak reference and looks it up only after the wait, because the cell may be destroyed in
// the meantime. The rectangle is also read after the wait, so the hit area gets the size the cell
// has by then.
engine::Routine PlaceItemLater(engine::WeakRef<Cell> cell)
{
    co_await engine::WaitForSeconds{Cell::kInitItemDelay};
    Cell* c = cell.Get();
    if (!c) co_return;
    auto* rect = engine::RectTransform::Of(c);
    if (engine::BoxHitArea* area = c->hitArea.Get(); area && rect) area->SetSize(rect->size());
    if (Item* item = c->item.Get()) item->transform()->SetPosition(c->transform()->position());
    c->MarkPositioned();
}
} // namespace

uint64_t Cell::FilledVersion()
{
    return g_filledVersion;
}

// The counter moves only on a real change, so filling a cell that is already busy does not
// invalidate caches.
void Cell::SetBusy(bool value)
{
    if (busy != value) ++g_filledVersion;
    busy = value;
}

// A new cell changes the set of cells even though its `busy` flag has not changed.
void Cell::Awake()
{
    ++g_filledVersion;
}

// The exact comparison works because clearing sets the opacity to exactly 0. A cell without a
// group counts as empty.
bool Cell::IsEmptyPreview() const
{
    const engine::CanvasGroup* g = group.Get();
    return (g ? g->alpha() : 0.0f) == 0.0f;
}

// The two modes can disagree. A cell that merely shows a preview is not empty with `preview` true,
// since its opacity is above 0, but is still free with `preview` false. A cell being destroyed
// counts as empty for previews although its item is still visible.
bool Cell::IsEmpty(bool preview) const
{
    return preview ? (IsEmptyPreview() || isDestroying) : !busy;
}

void Cell::SetAlpha(float alpha)
{
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

// The pools are shared by all cells. The reset hook is registered once, on first use, and empties
// them so that no item is carried over a global reset.
Pool::CustomItemPools& Cell::CustomItemPools()
{
    static Pool::CustomItemPools pools;
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("cell item pools", [] { pools.Clear(); });
    return pools;
}

Cell::ItemPool& Cell::GetOrCreatePool(const std::string& customItemTemplate)
{
    return CustomItemPools().GetOrCreatePool(customItemTemplate);
}

// Does nothing when no custom item has stood in. `group` has to change together with `item`, or
// SetAlpha would go on fading the item that was put away.
void Cell::RestoreOwnItem()
{
    Item* own = originalItem.Get();
    if (!own) return;
    own->gameObject()->SetActive(true);
    item = own;
    group = own->group;
    originalItem = nullptr;
}

void Cell::ReleaseCustomItem()
{
    // Must come before `_customPool` is cleared, as that name selects the pool the item returns
    // to.
    if (customItem) GetOrCreatePool(_customPool).Release(customItem);
    customItem = nullptr;
    _customPool.clear();
    RestoreOwnItem();
}

void Cell::ReplaceWithCustomItem(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    // Remembered on the first swap only. When one custom item replaces another, `item` is the
    // earlier custom one and must not be taken for the cell's own.
    if (!originalItem)
    {
        originalItem = item;
        if (Item* own = item.Get()) own->gameObject()->SetActive(false);
    }
    if (customItem) GetOrCreatePool(_customPool).Release(customItem);
    customItem = nullptr;

    engine::WeakRef<Item> taken = GetOrCreatePool(itemTemplate->customItemTemplate).Get();
    Item* custom = taken.Get();
    // When the pool has no item to give, the cell goes back to its own, and ShowKind then paints
    // the kind on that.
    if (!custom)
    {
        RestoreOwnItem();
        return;
    }
    _customPool = itemTemplate->customItemTemplate;
    Item* own = originalItem.Get();
    custom->gameObject()->SetParent(gameObject(), false);
    if (own)
    {
        custom->transform()->SetPosition(own->transform()->position());
        custom->transform()->SetLocalScale(own->transform()->localScale());
        auto* from = engine::RectTransform::Of(own);
        auto* to = engine::RectTransform::Of(custom);
        if (from && to)
        {
            // Anchors go first, since the size delta and the anchored position are both measured
            // against them.
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetSizeDelta(from->sizeDelta());
            to->SetAnchoredPosition(from->anchoredPosition());
        }
    }
    customItem = custom;
    item = custom;
    group = custom->group ? custom->group
                          : engine::WeakRef<engine::CanvasGroup>(custom->GetComponent<engine::CanvasGroup>());
}

// The swap comes before the painting, so `item` already names the item that will be visible when
// FillIcon runs.
void Cell::ShowKind(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    if (itemTemplate && itemTemplate->HasCustomTemplate())
        ReplaceWithCustomItem(itemTemplate);
    else if (Item* custom = customItem.Get())
    {
        engine::Object::Destroy(custom->gameObject());
        customItem = nullptr;
        _customPool.clear();
        RestoreOwnItem();
    }
    if (Item* i = item.Get()) i->FillIcon(itemTemplate);
}

void Cell::FillCell(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate, bool /*isPlacement*/)
{
    ShowKind(itemTemplate);
    SetAlpha(1);
    SetBusy(true);
}

// Paints the kind at full opacity but leaves `busy` alone, so a free cell stays free for placement
// checks.
void Cell::FillCellFailed(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    if (Item* i = item.Get()) i->FillIcon(itemTemplate);
    SetAlpha(1);
}

// Only the look changes; `busy` keeps its value, and ClearCell can take the preview away again.
void Cell::HighlightCell(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    ShowKind(itemTemplate);
    SetAlpha(kPreviewAlpha);
}

void Cell::HighlightCellFill(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    Item* i = item.Get();
    if (!i) return;
    // A cell where two previewed lines cross is painted twice; only the first call sees its own kind.
    if (!saveTemplate) saveTemplate = i->itemTemplate;
    // An item with a bonus keeps its look. Otherwise, for a cell of kind A crossed by previews B
    // and then C, A is saved, B and then C are painted, and ClearCell brings A back.
    if (!i->HasBonusItem()) i->FillIcon(itemTemplate);
    SetAlpha(1);
}

void Cell::HighlightCellTutorial()
{
    _highlighted = true;
    if (engine::Image* background = image.Get()) background->SetColor(HighlightColor);
}

// Ends a preview; it does not remove a block. A free cell with nothing saved is hidden, a busy
// cell with a saved kind is filled with that kind again, and a busy cell with nothing saved keeps
// its opacity and stays busy.
void Cell::ClearCell()
{
    ReleaseCustomItem();
    if (Item* i = item.Get()) i->transform()->SetLocalScale({1, 1, 1});
    if (!saveTemplate && !busy)
    {
        SetAlpha(0);
        SetBusy(false);
    }
    else if (saveTemplate && busy)
    {
        auto own = std::move(saveTemplate);
        saveTemplate.reset();
        FillCell(own);
    }
}

// Frees the cell first and animates afterwards. `isDestroying` is lowered here but not raised, and
// without an item there is nothing to shrink, so it is lowered at once.
void Cell::DestroyCell()
{
    saveTemplate.reset();
    SetBusy(false);
    Item* i = item.Get();
    if (!i)
    {
        isDestroying = false;
        return;
    }
    engine::WeakRef<Cell> self(this);
    engine::WeakRef<Item> shrinking(i);
    // The cell is free at once, so a block may land on it mid-shrink, and a custom item may go back to its
    // pool; the shrink then lets go of the item, but the clearing still ends. The tween belongs to the cell,
    // so the drop-in of a new block (which stops the item's tweens) does not cut it short.
    auto stillShrinking = [self, shrinking]
    {
        const Cell* cell = self.Get();
        return cell && !cell->busy && shrinking && cell->item.Get() == shrinking.Get();
    };
    engine::Tween::To<engine::Vector3>(
        [shrinking] {
            // If the item is gone, the end value is returned, which leaves the tween nothing to
            // move.
            return shrinking ? shrinking->transform()->localScale() : engine::Vector3{0, 0, 0};
        },
        [shrinking, stillShrinking](engine::Vector3 scale)
        {
            if (stillShrinking()) shrinking->transform()->SetLocalScale(scale);
        },
        engine::Vector3{0, 0, 0}, kDestroyDuration, this)
        .OnComplete(
            [self, stillShrinking]
            {
                Cell* cell = self.Get();
                if (!cell) return;
                // Lowered before the check below, so the clearing also ends when a new block has
                // taken the cell.
                cell->isDestroying = false;
                if (!stillShrinking()) return;
                // ClearCell hides the item and sets its scale back to 1 for the next block. It may
                // also swap a custom item for the own one, so the item is read again before its
                // bonus is cleared.
                cell->ClearCell();
                if (Item* shown = cell->item.Get()) shown->ClearBonus();
            });
}

void Cell::AnimateFill()
{
    Item* i = item.Get();
    auto* rect = i ? engine::RectTransform::Of(i) : nullptr;
    if (!rect) return;
    // Stops an earlier drop that would pull against this one. The scale is reset too, because the
    // block may land on an item that was still shrinking.
    engine::TweenManager::Kill(rect);
    rect->SetLocalScale({1, 1, 1});
    // The resting place is where the layout put the item; an interrupted drop must not shift it.
    const engine::Vector2 rest = _hasRest && i == _restItem.Get() ? _restPosition : rect->anchoredPosition();
    _restItem = i;
    _restPosition = rest;
    _hasRest = true;
    rect->SetAnchoredPosition(rest + engine::Vector2{0, kDropHeight});
    // The item falls from 40 above to 6 below in 0.12 s, rises to rest in 0.08 s and shivers for
    // 0.8 s, about one second in all. Making the rectangle the target is what lets the Kill above
    // find this sequence.
    engine::Sequence::Create()
        .Append(engine::UiTween::AnchorMove(rect, rest - engine::Vector2{0, kDropOvershoot}, kDropInTime)
                    .SetEase(engine::Ease::InQuad))
        .Append(engine::UiTween::AnchorMove(rect, rest, kDropSettleTime).SetEase(engine::Ease::OutQuad))
        .Append(engine::UiTween::ShakeAnchor(rect, kShakeTime, {0, 1}, kShakeVibrato, 0, false, true))
        .SetTarget(rect);
}

void Cell::SetBonus(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonusItemTemplate)
{
    if (Item* i = item.Get()) i->SetBonus(bonusItemTemplate);
}

bool Cell::HasBonusItem() const
{
    const Item* i = item.Get();
    return i && i->HasBonusItem();
}

std::shared_ptr<LevelsData::BonusItemTemplate> Cell::GetBonusItem() const
{
    const Item* i = item.Get();
    return i ? i->bonusItemTemplate : nullptr;
}

// A cell highlighted for the tutorial keeps its highlight colour. `_disabled` serves cells without
// a hit area; for the others IsDisabled asks the hit area itself.
void Cell::DisableCell()
{
    _disabled = true;
    if (engine::BoxHitArea* area = hitArea.Get()) area->SetEnabled(false);
    if (engine::Image* background = image.Get(); background && !_highlighted)
        background->SetColor(DisabledColor);
}

bool Cell::IsDisabled() const
{
    const engine::BoxHitArea* area = hitArea.Get();
    return area ? !area->enabled() : _disabled;
}

void Cell::GetBounds(engine::Vector2& min, engine::Vector2& max) const
{
    const engine::BoxHitArea* area = hitArea.Get();
    if (area && area->isSwitchedOn())
    {
        min = area->boundsMin();
        max = area->boundsMax();
        return;
    }
    // Before the hit area is sized (or while it is off) the rectangle is the cell's area.
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(transform()))
    {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite each other; sorting each axis keeps min below max even if
        // the rectangle is mirrored.
        min = {std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
        max = {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
        return;
    }
    const engine::Vector3 p = transform()->position();
    min = max = {p.x, p.y};
}

void Cell::InitItem()
{
    if (Item* i = item.Get()) i->gameObject()->SetName("Item " + gameObject()->name());
    // An inactive cell starts no routine, so its item is renamed but its hit area is not sized by
    // this call.
    if (isActiveAndEnabled()) StartCoroutine(PlaceItemLater(engine::WeakRef<Cell>(this)));
}

void Cell::OnDestroy()
{
    ++g_filledVersion;
    // A custom item still standing in goes back to its pool (when it outlived us).
    if (customItem) GetOrCreatePool(_customPool).Release(customItem);
    customItem = nullptr;
}

void Cell::DumpState(nlohmann::json& state) const
{
    const Item* i = item.Get();
    state["busy"] = busy;
    state["opacity"] = group ? group->alpha() : 0.0f;
    state["itemKind"] = i && i->itemTemplate ? nlohmann::json(i->itemTemplate->path()) : nlohmann::json();
    state["bonusKind"] =
        i && i->bonusItemTemplate ? nlohmann::json(i->bonusItemTemplate->path()) : nlohmann::json();
    state["disabled"] = IsDisabled();
    state["destroying"] = isDestroying;
    state["highlighted"] = _highlighted;
}
} // namespace Tessel::Scripts::Gameplay
