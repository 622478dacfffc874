#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
using LevelsData::BonusItemTemplate;
using LevelsData::ItemTemplate;
using LevelsData::ShapeTemplate;

namespace
{
constexpr const char* kBaseKindPath = "Items/ItemTemplate 0";

void SetOn(Item* item, bool on)
{
    if (item && item->gameObject()) item->gameObject()->SetActive(on);
}

bool IsOn(const Item* item)
{
    return item && item->gameObject() && item->gameObject()->activeSelf();
}
} // namespace

Pool::CustomItemPools& Shape::CustomItemPools()
{
    static Pool::CustomItemPools pools;
    // The static initialiser runs once, on the first call, so the clearing callback is registered
    // a single time however often the pools are asked for.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("piece item pools", [] { pools.Clear(); });
    return pools;
}

Shape::ItemPool& Shape::GetOrCreatePool(const std::string& customItemTemplate)
{
    return CustomItemPools().GetOrCreatePool(customItemTemplate);
}

void Shape::Awake()
{
    // Loaded before the preset is applied, so OnShapeUpdated handlers already find the base kind
    // in place.
    initialTemplate = engine::AssetDatabase::Load<ItemTemplate>(kBaseKindPath);
    if (shapeTemplate) UpdateShape(shapeTemplate);
}

engine::Transform* Shape::Container() const
{
    engine::GameObject* go = gameObject();
    return go && go->childCount() > 0 ? go->GetChild(0)->transform() : nullptr;
}

// A null layout counts as one without blocks: activeItems ends up empty, the container stays where
// it is and the callback still fires.
void Shape::UpdateShape(const std::shared_ptr<ShapeTemplate>& template_)
{
    if (!template_)
        engine::Log::Warning("Shape " + (gameObject() ? gameObject()->name() : std::string()) +
                             " given no layout; every block switched off");
    _appliedTemplate = template_;
    activeItems.clear();
    for (int i = 0; i < LevelsData::ShapeRow::kSize; ++i)
        for (int j = 0; j < LevelsData::ShapeRow::kSize; ++j)
        {
            Item* item = row[i].cells[j];
            if (!item) continue;
            // IsBlock takes the column first, while the grid is indexed row first. Scanning row by
            // row also fixes the order of activeItems, which SetBonus indexes into.
            const bool on = template_ && template_->IsBlock(j, i);
            SetOn(item, on);
            item->SetPosition({j, i});
            item->ClearBonus();
            if (on) activeItems.push_back(item);
        }

    // The centroid is measured from where the blocks are now, so repeating this on a centred piece
    // shifts nothing. Blocks at local x 1 and 3 average 2; moving the container by -2 puts them at
    // -1 and 1.
    if (engine::Transform* container = Container(); container && !activeItems.empty())
        container->SetLocalPosition(container->localPosition() - CalculateCentroid());

    // Fired last, because listeners such as ShapeDraggable::UpdateItems copy the finished list of
    // active items.
    OnShapeUpdated.Invoke();
}

engine::Vector3 Shape::CalculateCentroid() const
{
    if (activeItems.empty()) return {0, 0, 0};
    engine::Vector3 sum{0, 0, 0};
    for (const Item* item : activeItems)
        sum += item->transform()->position();
    const engine::Vector3 mean = sum / static_cast<float>(activeItems.size());
    engine::Vector3 local = transform()->InverseTransformPoint(mean);
    local.z = 0; // depth is not part of the centring
    return local;
}

void Shape::UpdateColor(const std::shared_ptr<ItemTemplate>& itemTemplate, bool /*itsPlacement*/)
{
    for (int i = 0; i < LevelsData::ShapeRow::kSize; ++i)
        for (int j = 0; j < LevelsData::ShapeRow::kSize; ++j)
        {
            Item* item = row[i].cells[j];
            // Blocks with a bonus keep the base kind that SetBonus gave them.
            if (!item || item->HasBonusItem()) continue;
            if (itemTemplate && itemTemplate->HasCustomTemplate())
                ReplaceWithCustomItem(i, j, itemTemplate);
            else
                item->UpdateColor(itemTemplate);
        }
}

void Shape::ReplaceWithCustomItem(int i, int j, const std::shared_ptr<ItemTemplate>& itemTemplate)
{
    // Keys are (column, row): i = 1, j = 3 gives (3, 1), which RestoreOwnItems maps back to
    // row[1].cells[3].
    const engine::Vector2Int p{j, i};
    Item* current = row[i].cells[j];
    ItemPool& pool = GetOrCreatePool(itemTemplate->customItemTemplate);
    Item* custom = pool.Get().Get();
    if (!custom)
    {
        current->UpdateColor(itemTemplate); // no stand-in to be had: the own item shows the kind
        return;
    }

    originalItems.try_emplace(p, current);
    const bool wasOn = IsOn(current);
    const engine::Vector3 worldPosition = current->transform()->position();
    const engine::Vector3 scale = current->transform()->localScale();
    engine::Transform* parent = current->transform()->parent();
    // The old stand-in goes back only now: taking the new one first keeps the two apart.
    ReturnCustomItem(p);

    custom->transform()->SetParent(parent, false);
    custom->transform()->SetPosition(worldPosition);
    custom->transform()->SetLocalScale(scale);
    custom->SetPosition(p);
    SetOn(custom, wasOn);
    customItems[p] = custom;
    _customItemSource[p] = itemTemplate->customItemTemplate;
    row[i].cells[j] = custom;
    if (current != custom) SetOn(current, false);
    // Replacing in place keeps the block order; a switched-off cell is not in the list, so nothing
    // changes for it.
    std::replace(activeItems.begin(), activeItems.end(), current, custom);
    custom->UpdateColor(itemTemplate);
}

void Shape::ReturnCustomItem(engine::Vector2Int p)
{
    auto it = customItems.find(p);
    if (it == customItems.end()) return;
    Item* custom = it->second;
    auto source = _customItemSource.find(p);
    if (custom && source != _customItemSource.end())
        GetOrCreatePool(source->second).Release(engine::WeakRef<Item>(custom));
    customItems.erase(it);
    if (source != _customItemSource.end()) _customItemSource.erase(source);
}

void Shape::OnDisable()
{
    RestoreOwnItems();
}

void Shape::RestoreOwnItems()
{
    std::vector<engine::Vector2Int> positions;
    for (const auto& entry : customItems)
        positions.push_back(entry.first);
    for (const engine::Vector2Int p : positions)
    {
        auto own = originalItems.find(p);
        if (own != originalItems.end())
            std::replace(activeItems.begin(), activeItems.end(), customItems[p], own->second);
        ReturnCustomItem(p);
    }
    for (auto& [p, own] : originalItems)
    {
        row[p.y].cells[p.x] = own;
        SetOn(own, true);
    }
    customItems.clear();
    originalItems.clear();
    _customItemSource.clear();
}

void Shape::SetBonus(const std::shared_ptr<BonusItemTemplate>& bonus, int maxValue)
{
    // Each k is an index into activeItems, so the layout has to be applied before bonuses are
    // dealt.
    for (int k : Model::DealRules::BonusBlocks(static_cast<int>(activeItems.size()), maxValue,
                                               Model::RuleRandom::Game()))
        SetBonus(activeItems[static_cast<size_t>(k)], bonus);
}

void Shape::SetBonus(Item* item, const std::shared_ptr<BonusItemTemplate>& bonus)
{
    if (!item) return;
    item->UpdateColor(initialTemplate);
    item->SetBonus(bonus);
}

void Shape::DumpState(nlohmann::json& state) const
{
    state["layout"] = _appliedTemplate ? _appliedTemplate->name() : std::string();
    auto blocks = nlohmann::json::array();
    for (const Item* item : activeItems)
    {
        const engine::Vector2Int p = item->GetPosition();
        blocks.push_back(
            {{"x", p.x},
             {"y", p.y},
             {"kind", item->itemTemplate ? item->itemTemplate->path() : std::string()},
             {"bonus", item->bonusItemTemplate ? item->bonusItemTemplate->path() : std::string()}});
    }
    state["blocks"] = std::move(blocks);
}
} // namespace Tessel::Scripts::Gameplay
