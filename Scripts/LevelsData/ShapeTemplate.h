#pragma once
#include "Scripts/LevelsData/ShapeRow.h"
#include "engine/assets/DataAsset.h"
#include <vector>

namespace Tessel::Scripts::LevelsData
{
// The layout of one piece: a 5 × 5 grid of flags (row 0 at the top) and when the piece may be offered.
class ShapeTemplate : public engine::DataAsset
{
public:
    std::vector<ShapeRow> rows = std::vector<ShapeRow>(ShapeRow::kSize);
    int scoreForSpawn = 0;
    float chanceForSpawn = 1;
    int spawnFromLevel = 1;

    // Always exactly five rows once loaded: anything else is replaced by five empty rows.
    void Read(const nlohmann::json& json) override;
    bool IsBlock(int x, int y) const;
    int BlockCount() const;
};
} // namespace Tessel::Scripts::LevelsData
