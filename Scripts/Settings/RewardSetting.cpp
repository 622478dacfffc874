/*
 * Builds one reward record from a JSON object; input that is not an object yields the defaults, a
 * null resource and a count of 0.
 */
#include "Scripts/Settings/RewardSetting.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Settings
{
using engine::AssetDatabase;
using engine::JsonFields;

RewardSetting RewardSetting::FromJson(const nlohmann::json& json)
{
    RewardSetting r;
    if (!json.is_object()) return r;
    r.resource = AssetDatabase::ReadReference<Data::ResourceObject>(json, "resource");
    JsonFields::Read(json, "count", r.count);
    return r;
}
} // namespace Tessel::Scripts::Settings
