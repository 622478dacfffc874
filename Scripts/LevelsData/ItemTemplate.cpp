/*
 * Loads an item kind's colours, sprite and flags, and decides which asset paths may name an item
 * kind at all. LevelRow applies that path test before it loads a cell.
 */
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
using engine::JsonFields;

bool ItemTemplate::IsKindPath(std::string_view path)
{
    // The length test comes first so that the index below stays in range. "Items/" is refused for
    // having no name, "Items/a" passes, and "Items/a/b" fails on its second separator.
    if (path.size() <= Folder.size() + 1 || !path.starts_with(Folder) || path[Folder.size()] != '/')
        return false;
    return path.find_first_of("/\\", Folder.size() + 1) == std::string_view::npos;
}

void ItemTemplate::Read(const nlohmann::json& json)
{
    ScriptableData::Read(json);
    JsonFields::Read(json, "backgroundColor", backgroundColor);
    JsonFields::Read(json, "underlayColor", underlayColor);
    JsonFields::Read(json, "bottomColor", bottomColor);
    JsonFields::Read(json, "topColor", topColor);
    JsonFields::Read(json, "leftColor", leftColor);
    JsonFields::Read(json, "rightColor", rightColor);
    JsonFields::Read(json, "overlayColor", overlayColor);
    JsonFields::Read(json, "customItemTemplate", customItemTemplate);
    JsonFields::Read(json, "overlaySprite", overlaySprite);
    JsonFields::Read(json, "isTower", isTower);
}
} // namespace Tessel::Scripts::LevelsData
