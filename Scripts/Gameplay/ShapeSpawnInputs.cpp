#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Scene.h"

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
    if (classicScore) return classicScore();
    // The running mode's keeper, else the Classic one, else the Timed one: the layouts gated by score open
    // as the game goes on (both keepers live in the scene; the idle one reads 0).
    for (const Enums::EGameMode mode : {GetGameMode(), Enums::EGameMode::Classic, Enums::EGameMode::Timed})
        for (const IModeHandler* handler : engine::FindObjectsOfType<IModeHandler>())
            if (handler->HandledMode() == mode) return handler->GetScore();
    return 0;
}

const std::vector<LevelsData::Target>* ShapeSpawnInputs::GetTargets() const
{
    if (targets) return targets();
    // The running targets of the scene's target manager: new pieces carry the bonuses the rules still want.
    if (const auto* manager = engine::FindObjectOfType<Managers::TargetManager>(true))
        return &manager->WantedTargets();
    return nullptr;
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
