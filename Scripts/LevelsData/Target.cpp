/*
 * Copies a target and reads one from JSON, where anything but an object gives a default target
 * with no kind and zero amounts.
 */
#include "Scripts/LevelsData/Target.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
Target Target::Clone() const
{
    // The copy shares the kind object with the source.
    Target t(targetScriptable);
    t.amount = amount;
    return t;
}

Target Target::FromJson(const nlohmann::json& json)
{
    Target t;
    if (!json.is_object()) return t;
    t.targetScriptable = engine::AssetDatabase::ReadReference<TargetScriptable>(json, "targetScriptable");
    engine::JsonFields::Read(json, "amount", t.amount);
    engine::JsonFields::Read(json, "totalAmount", t.totalAmount);
    return t;
}
} // namespace Tessel::Scripts::LevelsData
