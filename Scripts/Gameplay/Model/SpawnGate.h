#pragma once
#include "Scripts/Enums/EGameMode.h"

namespace Tessel::Scripts::Gameplay::Model
{
// Which layouts may be offered now: by level number in Adventure play, by running score otherwise.
class SpawnGate
{
public:
    Enums::EGameMode mode = Enums::EGameMode::Classic;
    int level = 0;
    int score = 0;

    bool Admits(int spawnFromLevel, int scoreForSpawn) const
    {
        return mode == Enums::EGameMode::Adventure ? spawnFromLevel <= level : scoreForSpawn <= score;
    }
};
} // namespace Tessel::Scripts::Gameplay::Model
