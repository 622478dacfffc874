#pragma once
#include "Scripts/Gameplay/Pool/CustomItemPools.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <map>
#include <memory>
#include <string>

namespace engine
{
class Image;
class CanvasGroup;
class BoxHitArea;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
class BonusItemTemplate;
} // namespace Tessel::Scripts::LevelsData

namespace Tessel::Scripts::Gameplay
{
class Item;

// One grid square: shows one item and knows whether it is filled. States:
//   empty          busy false, item opacity 0
//   filled         busy true,  opacity 1, its kind
//   drop preview   busy false, opacity 0.05, the dragged piece's kind
//   line preview   busy true,  opacity 1, the preview colour (saveTemplate keeps its own kind)
//   being cleared  isDestroying, busy false, the item shrinking to 0 over 0.2 s
class Cell : public engine::Component
{
public:
    using ItemPool = Pool::CustomItemPools::ItemPool;

    static constexpr float kPreviewAlpha = 0.05f;
    static constexpr float kDestroyDuration = 0.2f;
    static constexpr float kInitItemDelay = 0.1f;
    // The background colour of a highlighted cell, (43, 59, 120, 255).
    static const engine::Color HighlightColor;
    // The background of a disabled cell: a faint slot, so the board's shape reads.
    static const engine::Color DisabledColor;

    // The custom item pools shared by every cell.
    static Pool::CustomItemPools& CustomItemPools();
    // Changes whenever which cells are filled may have changed, on any grid: a cell's `busy` flipping, a
    // cell made or destroyed. What is worked out from the filled cells stays good while it stands still.
    static uint64_t FilledVersion();

    engine::WeakRef<Item> item;
    engine::WeakRef<engine::CanvasGroup> group;
    // Written only by the cell's own calls (FillCell, ClearCell, DestroyCell), which count the change.
    bool busy = false;
    std::shared_ptr<LevelsData::ItemTemplate> saveTemplate;
    engine::WeakRef<engine::BoxHitArea> hitArea;
    bool isDestroying = false;
    engine::WeakRef<Item> originalItem;
    engine::WeakRef<Item> customItem;
    engine::WeakRef<engine::Image> image;

    bool isEmpty() const { return !busy; }
    bool IsEmptyPreview() const;
    bool IsEmpty(bool preview) const;

    void FillCell(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate, bool isPlacement = false);
    void FillCellFailed(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void ClearCell();
    void HighlightCell(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void HighlightCellFill(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void HighlightCellTutorial();
    void DestroyCell();
    void AnimateFill();
    void SetBonus(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonusItemTemplate);
    bool HasBonusItem() const;
    std::shared_ptr<LevelsData::BonusItemTemplate> GetBonusItem() const;
    void DisableCell();
    bool IsDisabled() const;
    void SetDestroying(bool destroying) { isDestroying = destroying; }
    bool IsDestroying() const { return isDestroying; }
    // The hit area's bounds in world space (the cell's rectangle before the hit area is sized).
    void GetBounds(engine::Vector2& min, engine::Vector2& max) const;
    void InitItem();
    // True once InitItem's delayed step has sized the hit area and placed the item.
    bool IsPositioned() const { return _positioned; }
    void MarkPositioned() { _positioned = true; }
    bool IsHighlighted() const { return _highlighted; }

    static ItemPool& GetOrCreatePool(const std::string& customItemTemplate);
    // Returns a shown custom item to its pool and brings the own item back (ClearCell's first steps).
    void ReleaseCustomItem();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetBusy(bool value);
    void ReplaceWithCustomItem(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    // Shows the kind on `item`, swapping a custom item in or out as the kind asks.
    void ShowKind(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void RestoreOwnItem();
    void SetAlpha(float alpha);

    std::string _customPool; // the pool `customItem` came from
    bool _disabled = false;
    bool _highlighted = false;
    bool _positioned = false;
    // Where AnimateFill lets the item come to rest.
    engine::WeakRef<Item> _restItem;
    engine::Vector2 _restPosition{0, 0};
    bool _hasRest = false;
};
} // namespace Tessel::Scripts::Gameplay
