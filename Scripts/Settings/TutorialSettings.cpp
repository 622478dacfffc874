#include "Scripts/Settings/TutorialSettings.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Settings
{
void TutorialSettings::Read(const nlohmann::json& json)
{
    tutorialShapes = engine::AssetDatabase::ReadReferences<LevelsData::ShapeTemplate>(json, "tutorialShapes");
    tutorialLevels = engine::AssetDatabase::ReadReferences<LevelsData::Level>(json, "tutorialLevels");
}
} // namespace Tessel::Scripts::Settings
