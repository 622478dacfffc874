#pragma once
#include "Scripts/LevelsData/TargetScriptable.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Tessel::Scripts::LevelsData
{
// A level target: its kind, how many are still required and the total shown to the player.
class Target
{
public:
    std::shared_ptr<TargetScriptable> targetScriptable;
    int amount = 0;
    int totalAmount = 0;

    Target() = default;
    explicit Target(std::shared_ptr<TargetScriptable> targetScriptableTemplate)
        : targetScriptable(std::move(targetScriptableTemplate))
    {
    }
    // Same kind and amount; the total is left at 0 for the caller to set.
    Target Clone() const;
    bool OnCompleted() const { return amount <= 0; }

    static Target FromJson(const nlohmann::json& json);
};
} // namespace Tessel::Scripts::LevelsData
