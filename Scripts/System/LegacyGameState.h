#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "Scripts/System/Clock.h"
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Tessel::Scripts::System
{
// The older single-key record ("GameState"), read only to convert it.
class LegacyGameState
{
public:
    Enums::EGameState gameStatus = Enums::EGameState::PrepareGame;
    int currentLevel = 0;
    Enums::EGameMode gameMode = Enums::EGameMode::Classic;
    int score = 0;
    int remainingTime = 0;
    std::vector<LevelsData::LevelRow> levelRows;
    Clock::Seconds quitTime{};
    int bestScore = 0;

    // Throws nlohmann::json::exception for a missing or mistyped member.
    static LegacyGameState FromJson(const nlohmann::json& json);
    void ToJson(nlohmann::ordered_json& out) const;
};
} // namespace Tessel::Scripts::System
