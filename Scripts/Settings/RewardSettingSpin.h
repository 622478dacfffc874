#pragma once
#include "Scripts/Data/ResourceObject.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Tessel::Scripts::Settings
{
// One segment of the lucky-spin wheel. Object templates are named by their template (prefab) name.
struct RewardSettingSpin
{
    std::shared_ptr<Data::ResourceObject> resource;
    std::string rewardVisualTemplate;
    int count = 0;
    std::string rewardPopupTemplate;

    static RewardSettingSpin FromJson(const nlohmann::json& json);
};
} // namespace Tessel::Scripts::Settings
