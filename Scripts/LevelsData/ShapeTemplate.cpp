/*
 * Loads one piece's grid and spawn settings from JSON and answers queries about its cells. Read
 * rebuilds the rows from scratch, and IsBlock and BlockCount then work only on those rows.
 */
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
using engine::JsonFields;

void ShapeTemplate::Read(const nlohmann::json& json)
{
    JsonFields::Read(json, "scoreForSpawn", scoreForSpawn);
    JsonFields::Read(json, "chanceForSpawn", chanceForSpawn);
    JsonFields::Read(json, "spawnFromLevel", spawnFromLevel);
    // Cleared before the checks below, so a missing or misshapen "rows" leaves an empty piece and
    // not the previous layout.
    rows.assign(ShapeRow::kSize, ShapeRow{});
    const auto it = json.find("rows");
    if (it == json.end() || !it->is_array() || it->size() != ShapeRow::kSize) return;
    for (size_t y = 0; y < ShapeRow::kSize; ++y)
    {
        std::vector<bool> flags;
        JsonFields::Read((*it)[y], "cells", flags);
        // Surplus flags are ignored, and a short row keeps false in its remaining cells.
        for (size_t x = 0; x < ShapeRow::kSize && x < flags.size(); ++x)
            rows[y].cells[x] = flags[x];
    }
}

bool ShapeTemplate::IsBlock(int x, int y) const
{
    if (x < 0 || x >= 5 || y < 0 || y >= static_cast<int>(rows.size())) return false;
    return rows[static_cast<size_t>(y)].cells[static_cast<size_t>(x)];
}

int ShapeTemplate::BlockCount() const
{
    int n = 0;
    for (const ShapeRow& r : rows)
        for (bool b : r.cells)
            n += b ? 1 : 0;
    return n;
}
} // namespace Tessel::Scripts::LevelsData
