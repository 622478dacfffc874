/*
 * Builds a board row and converts it to and from JSON. In JSON an item kind is only its asset
 * path, which is loaded again through the asset database when the row is read.
 */
#include "Scripts/LevelsData/LevelRow.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
LevelRow::LevelRow(int size)
{
    // A negative size gives an empty row instead of wrapping to a huge unsigned count.
    const size_t n = size > 0 ? static_cast<size_t>(size) : 0;
    cells.assign(n, nullptr);
    bonusItems.assign(n, false);
    disabled.assign(n, false);
    highlighted.assign(n, false);
}

LevelRow LevelRow::FromJson(const nlohmann::json& json)
{
    LevelRow row;
    // Anything but an object gives a row with no cells, which Level::Read then rejects as not
    // matching its width.
    if (!json.is_object()) return row;
    for (const auto& path : engine::JsonFields::References(json, "cells"))
    {
        if (path && !ItemTemplate::IsKindPath(*path))
            engine::Log::Warning("A cell names \"" + *path + "\", which is not an item kind; left empty");
        // A refused or empty path still adds a null cell, so that later cells keep their column.
        row.cells.push_back(path && ItemTemplate::IsKindPath(*path)
                                ? engine::AssetDatabase::Load<ItemTemplate>(*path)
                                : nullptr);
    }
    // Bonus flags are cut or padded to the cell count below, while the disabled and highlighted
    // lists keep their authored length.
    engine::JsonFields::Read(json, "bonusItems", row.bonusItems);
    engine::JsonFields::Read(json, "disabled", row.disabled);
    engine::JsonFields::Read(json, "highlighted", row.highlighted);
    // Cells and bonus flags always have one entry per column.
    row.bonusItems.resize(row.cells.size(), false);
    return row;
}

void LevelRow::ToJson(nlohmann::json& out) const
{
    out = nlohmann::json::object();
    nlohmann::json c = nlohmann::json::array();
    for (const auto& item : cells)
        c.push_back(item ? nlohmann::json(item->path()) : nlohmann::json(nullptr));
    out["cells"] = std::move(c);
    out["bonusItems"] = bonusItems;
    out["disabled"] = disabled;
    out["highlighted"] = highlighted;
}
} // namespace Tessel::Scripts::LevelsData
