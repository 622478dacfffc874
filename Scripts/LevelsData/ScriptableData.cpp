/*
 * Loads the one field icon kinds share; derived kinds call this before reading their own.
 */
#include "Scripts/LevelsData/ScriptableData.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
void ScriptableData::Read(const nlohmann::json& json)
{
    engine::JsonFields::Read(json, "template", template_);
}
} // namespace Tessel::Scripts::LevelsData
