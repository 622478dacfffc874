#pragma once
#include "Scripts/Data/ResourceObject.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Tessel::Scripts::Settings
{
// One day of the daily bonus: how much of which resource.
struct RewardSetting
{
    std::shared_ptr<Data::ResourceObject> resource; // under "Variables"
    int count = 0;

    static RewardSetting FromJson(const nlohmann::json& json);
};
} // namespace Tessel::Scripts::Settings
