/*
 * Loads a bonus kind from JSON: the fields shared with other icon kinds first, then its icon path.
 */
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
void BonusItemTemplate::Read(const nlohmann::json& json)
{
    ScriptableData::Read(json);
    engine::JsonFields::Read(json, "sprite", sprite);
}
} // namespace Tessel::Scripts::LevelsData
