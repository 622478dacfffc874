#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/core/GlobalState.h"

namespace Tessel::Scripts::Gameplay
{
Enums::EGameMode ShapeSpawnInputs::GetGameMode() const
{
    return gameMode ? gameMode() : System::GameDataManager::GetGameMode();
}

int ShapeSpawnInputs::GetLevelNumber() const
{
    if (levelNumber) return levelNumber();
    // The level being played, which may be below the highest one unlocked.
    if (const auto level = System::GameDataManager::GetLevel(); level && level->GetLevelNum() > 0)
        return level->GetLevelNum();
    return System::GameDataManager::GetLevelNum();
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
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("piece spawn inputs", [] { inputs = ShapeSpawnInputs{}; });
    return inputs;
}

void ShapeSpawnInputs::Reset()
{
    Current() = ShapeSpawnInputs{};
}
} // namespace Tessel::Scripts::Gameplay
