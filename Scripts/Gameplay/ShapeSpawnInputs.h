#pragma once
#include "Scripts/Enums/EGameMode.h"
#include <functional>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
class Target;
}

namespace Tessel::Scripts::Gameplay
{
// What the piece rules read from the rest of the game: the mode and level number (level manager), the running
// score (mode score keepers) and the running targets (target manager). Each source is a function those
// components plug in; an unset one reads the fallback noted beside it.
class ShapeSpawnInputs
{
public:
    std::function<Enums::EGameMode()> gameMode; // unset: the stored game mode
    std::function<int()> levelNumber;           // unset: the number of the stored level being played
    std::function<int()>
        classicScore; // unset: the running mode's score keeper, else Classic's, else Timed's, else 0
    // Unset: the scene's target manager's targets with what the rules still want of each (none without one).
    std::function<const std::vector<LevelsData::Target>*()> targets;

    Enums::EGameMode GetGameMode() const;
    int GetLevelNumber() const;
    int GetClassicScore() const;
    const std::vector<LevelsData::Target>* GetTargets() const;

    // The one set the item factory reads.
    static ShapeSpawnInputs& Current();
    // Every source back to unset (tests).
    static void Reset();
};
} // namespace Tessel::Scripts::Gameplay
