#pragma once
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/assets/DataAsset.h"
#include <memory>

namespace Tessel::Scripts::LevelsData
{
// One kind of level target: collecting a bonus kind, or (none) something else such as score.
class TargetScriptable : public engine::DataAsset
{
public:
    std::shared_ptr<BonusItemTemplate> bonusItem;
    bool descending = true;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::LevelsData
