#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay
{
void ItemFactory::Start()
{
    LoadContent();
}

void ItemFactory::LoadContent()
{
    if (_loaded) return;
    _loaded = true;
    // Lists the scene (or a test) already filled are kept.
    if (shapes.empty()) shapes = engine::AssetDatabase::LoadAll<LevelsData::ShapeTemplate>("Shapes");
    if (items.empty()) items = engine::AssetDatabase::LoadAll<LevelsData::ItemTemplate>("Items");
}

std::shared_ptr<LevelsData::ItemTemplate> ItemFactory::GetColor()
{
    LoadContent();
    if (_oneColorMode) return GetOneColor();
    const int count = static_cast<int>(items.size());
    if (count < 2)
    {
        // Kind 0 is the neutral block; without a colour kind beside it there is nothing to draw from.
        engine::Log::Warning("ItemFactory: no colour kinds to draw from");
        return items.empty() ? nullptr : items[0];
    }
    return items[static_cast<size_t>(Model::DealRules::Color(count, Model::RuleRandom::Game()))];
}

std::shared_ptr<LevelsData::ItemTemplate> ItemFactory::GetOneColor()
{
    LoadContent();
    if (items.empty()) return nullptr;
    const int index = std::clamp(_oneColor, 0, static_cast<int>(items.size()) - 1);
    return items[static_cast<size_t>(index)];
}
} // namespace Tessel::Scripts::Gameplay
