#pragma once
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "engine/assets/DataAsset.h"
#include <memory>
#include <vector>

namespace Tessel::Scripts::Settings
{
// The first-run tutorial: the pieces it deals, three per phase in phase order, and one level per phase.
class TutorialSettings : public engine::DataAsset
{
public:
    static constexpr int kShapesPerPhase = 3;

    std::vector<std::shared_ptr<LevelsData::ShapeTemplate>> tutorialShapes;
    std::vector<std::shared_ptr<LevelsData::Level>> tutorialLevels;

    void Read(const nlohmann::json& json) override;
    // The pieces that exist for `phase` (at most three).
    int PiecesOfPhase(int phase) const;

private:
    // Drops the phases, from the first one without a level or a piece, with an error.
    void Validate();
};
} // namespace Tessel::Scripts::Settings
