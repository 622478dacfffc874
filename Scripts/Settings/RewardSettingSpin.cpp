/*
 * Builds one wheel segment from JSON; SpinSettings runs it for each entry of its reward array
 * through SettingsReader::ReadList. An entry that is not an object still takes a place in the
 * list, with no resource, empty template names and count 0.
 */
#include "Scripts/Settings/RewardSettingSpin.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Settings
{
using engine::AssetDatabase;
using engine::JsonFields;

RewardSettingSpin RewardSettingSpin::FromJson(const nlohmann::json& json)
{
    RewardSettingSpin r;
    if (!json.is_object()) return r;
    r.resource = AssetDatabase::ReadReference<Data::ResourceObject>(json, "resource");
    JsonFields::Read(json, "rewardVisualTemplate", r.rewardVisualTemplate);
    JsonFields::Read(json, "count", r.count);
    JsonFields::Read(json, "rewardPopupTemplate", r.rewardPopupTemplate);
    return r;
}
} // namespace Tessel::Scripts::Settings
