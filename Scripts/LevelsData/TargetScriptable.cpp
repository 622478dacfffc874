/*
 * Reads a target kind from JSON, resolving its bonus item as a reference through the asset
 * database.
 */
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
void TargetScriptable::Read(const nlohmann::json& json)
{
    bonusItem = engine::AssetDatabase::ReadReference<BonusItemTemplate>(json, "bonusItem");
    engine::JsonFields::Read(json, "descending", descending);
}
} // namespace Tessel::Scripts::LevelsData
