#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/System/GameDataManager.h"

namespace Tessel::Scripts::Gameplay
{
Enums::EGameMode ShapeSpawnInputs::GetGameMode() const
{
    return gameMode ? gameMode() : System::GameDataManager::GetGameMode();
}

int ShapeSpawnInputs::GetLevelNumber() const
{
    return levelNumber ? levelNumber() : System::GameDataManager::GetLevelNum();
}

int ShapeSpawnInputs::GetClassicScore() const
{
    return classicScore ? classicScore() : 0;
}

const std::vector<LevelsData::Target>* ShapeSpawnInputs::GetTargets() const
{
    return targets ? targets() : nullptr;
}

ShapeSpawnInputs& ShapeSpawnInputs::Current()
{
    static ShapeSpawnInputs inputs;
    return inputs;
}

void ShapeSpawnInputs::Reset()
{
    Current() = ShapeSpawnInputs{};
}
} // namespace Tessel::Scripts::Gameplay
