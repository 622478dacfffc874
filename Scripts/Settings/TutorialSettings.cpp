/*
 * Loads the tutorial's shapes and levels, then shortens the level list so that each phase left in
 * it has a level and at least one piece. Both lists must be filled before Validate runs, because
 * it counts pieces through PiecesOfPhase.
 */
#include "Scripts/Settings/TutorialSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Settings
{
void TutorialSettings::Read(const nlohmann::json& json)
{
    tutorialShapes = engine::AssetDatabase::ReadReferences<LevelsData::ShapeTemplate>(json, "tutorialShapes");
    tutorialLevels = engine::AssetDatabase::ReadReferences<LevelsData::Level>(json, "tutorialLevels");
    Validate();
}

int TutorialSettings::PiecesOfPhase(int phase) const
{
    int count = 0;
    // Phase 1 covers indices 3 to 5. With five shapes loaded, the size check ends the loop after
    // index 4, so a short last phase counts what is there; null entries are not counted.
    const size_t first = static_cast<size_t>(phase) * kShapesPerPhase;
    for (size_t k = first; k < tutorialShapes.size() && k < first + kShapesPerPhase; ++k)
        if (tutorialShapes[k]) ++count;
    return count;
}

void TutorialSettings::Validate()
{
    // A phase without a level or without a piece would leave a first-run player in front of an empty tray:
    // the tutorial ends before it instead.
    for (size_t phase = 0; phase < tutorialLevels.size(); ++phase)
    {
        const int pieces = PiecesOfPhase(static_cast<int>(phase));
        const std::string name = "Tutorial phase " + std::to_string(phase);
        if (!tutorialLevels[phase] || pieces == 0)
        {
            engine::Log::Error(name + (tutorialLevels[phase] ? " has no pieces" : " has no level") +
                               "; the tutorial ends before it");
            // Drops this phase and all later ones, complete or not: a gap at phase 1 of 4 leaves
            // only phase 0. The message above reads tutorialLevels[phase], so it has to come
            // before the resize.
            tutorialLevels.resize(phase);
            break;
        }
        if (pieces < kShapesPerPhase)
            engine::Log::Warning(name + " deals " + std::to_string(pieces) + " of " +
                                 std::to_string(kShapesPerPhase) + " pieces");
    }
}
} // namespace Tessel::Scripts::Settings
