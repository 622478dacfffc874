#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "Scripts/System/Clock.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Tessel::Scripts::Gameplay::Managers
{
class FieldManager;
}

namespace Tessel::Scripts::System
{
class LegacyGameState;

// A Classic or Timed game in progress, as kept in the preferences store: one JSON record per mode under
// "GameState_" + the mode's name. The static operations write, read and delete those records.
class GameState
{
public:
    virtual ~GameState() = default;

    Enums::EGameState gameStatus = Enums::EGameState::PrepareGame;
    int currentLevel = 0;
    Enums::EGameMode gameMode = Enums::EGameMode::Classic;
    int score = 0;
    std::vector<LevelsData::LevelRow> levelRows;
    Clock::Seconds quitTime{};
    int bestScore = 0;

    // Writes `state` under its mode's key (with the grid's contents when `field` is given), stamps quitTime,
    // records the mode under "LastPlayedMode" and flushes. Nothing for a none state.
    static void Save(GameState* state, const Gameplay::Managers::FieldManager* field);
    // The saved record of `gameMode` (Classic or Timed), or none: no record, another mode's record,
    // Adventure, or a record that does not parse or lacks a member (logged).
    static std::shared_ptr<GameState> Load(Enums::EGameMode gameMode);
    // The old single-key record, converted to the record of its mode, or none.
    static std::shared_ptr<GameState> Load();
    static void CopyBaseProperties(const LegacyGameState& source, GameState& target);
    static void Delete(Enums::EGameMode gameMode);
    // The old record and every mode's record.
    static void Delete();

    // The JSON form: the fields in order, the subclass's own field last.
    void ToJson(nlohmann::ordered_json& out) const;
    // Throws nlohmann::json::exception for a missing or mistyped member; Load catches it.
    void FromJson(const nlohmann::json& json);

protected:
    GameState() = default;
    virtual void WriteOwnFields(nlohmann::ordered_json& out) const = 0;
    virtual void ReadOwnFields(const nlohmann::json& json) = 0;
};
} // namespace Tessel::Scripts::System
