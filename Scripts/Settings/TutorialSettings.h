#pragma once
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/assets/DataAsset.h"
#include <memory>
#include <vector>

namespace Tessel::Scripts::Settings
{
// The first-run tutorial: the pieces it deals, in order, and one level per phase.
class TutorialSettings : public engine::DataAsset
{
public:
    std::vector<std::shared_ptr<LevelsData::ShapeTemplate>> tutorialShapes;
    std::vector<std::shared_ptr<LevelsData::Level>> tutorialLevels;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Settings
