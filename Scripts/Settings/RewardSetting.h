#pragma once
#include "engine/assets/DataAsset.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Tessel::Scripts::Settings
{
// One day of the daily bonus: how much of which resource.
struct RewardSetting
{
    std::shared_ptr<engine::DataAsset> resource; // a resource asset under "Variables"
    int count = 0;

    static RewardSetting FromJson(const nlohmann::json& json);
};
} // namespace Tessel::Scripts::Settings
