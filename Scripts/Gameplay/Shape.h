#pragma once
#include "Scripts/Gameplay/Pool/CustomItemPools.h"
#include "Scripts/Gameplay/ShapeItemRow.h"
#include "Scripts/System/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
class ShapeTemplate;
class ItemTemplate;
class BonusItemTemplate;
} // namespace Tessel::Scripts::LevelsData

namespace Tessel::Scripts::Gameplay
{
class Item;

// A piece: 25 items in a 5 × 5 layout under one container (the first child), of which the applied layout
// switches some on. The active blocks are centred on the piece's origin after every layout change.
class Shape : public engine::Component
{
public:
    struct PositionLess
    {
        bool operator()(engine::Vector2Int a, engine::Vector2Int b) const
        {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }
    };
    using ItemPool = Pool::CustomItemPools::ItemPool;

    // The template's preset, applied when the piece is created; later layouts leave it as it is.
    std::shared_ptr<LevelsData::ShapeTemplate> shapeTemplate;
    std::array<ShapeItemRow, LevelsData::ShapeRow::kSize> row{};
    System::CallbackList<> OnShapeUpdated;
    std::vector<Item*> activeItems;
    std::shared_ptr<LevelsData::ItemTemplate> initialTemplate;
    std::map<engine::Vector2Int, Item*, PositionLess> originalItems;
    std::map<engine::Vector2Int, Item*, PositionLess> customItems;

    void UpdateShape(const std::shared_ptr<LevelsData::ShapeTemplate>& template_);
    // Colours every block without a bonus; `itsPlacement` has no effect.
    void UpdateColor(const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate,
                     bool itsPlacement = false);
    // Up to two bonuses (and at most `maxValue`), never on neighbouring entries of the block list.
    void SetBonus(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonus, int maxValue);
    // Shows `item` in the base kind carrying `bonus`.
    void SetBonus(Item* item, const std::shared_ptr<LevelsData::BonusItemTemplate>& bonus);
    const std::vector<Item*>& GetActiveItems() const { return activeItems; }
    // Mean position of the active blocks in the piece's local space (zero without blocks).
    engine::Vector3 CalculateCentroid() const;

    // The layout applied last (none before the first), whatever the preset.
    const std::shared_ptr<LevelsData::ShapeTemplate>& GetAppliedTemplate() const { return _appliedTemplate; }
    // The container of the items: the piece's first child.
    engine::Transform* Container() const;

    // One pool per custom item template (an object template name), shared by every piece for the whole run.
    static ItemPool& GetOrCreatePool(const std::string& customItemTemplate);
    static Pool::CustomItemPools& CustomItemPools();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ReplaceWithCustomItem(int i, int j, const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void ReturnCustomItem(engine::Vector2Int p);
    void RestoreOwnItems();

    std::shared_ptr<LevelsData::ShapeTemplate> _appliedTemplate;
    std::map<engine::Vector2Int, std::string, PositionLess>
        _customItemSource; // pool each custom item came from
};
} // namespace Tessel::Scripts::Gameplay
