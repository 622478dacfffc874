/*
 * Turns a game in progress into a JSON record in the preferences store and back. Save takes a
 * snapshot of the grid, has ToJson write the shared members and then the subclass's own, and
 * stores the text under the mode's key. Load picks the subclass from the mode and lets FromJson
 * fill it; the overload without a mode converts the old single-key record instead. JSON errors end
 * in the two Load functions as a log line and a null result.
 */
#include "Scripts/System/GameState.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameStateFields.h"
#include "Scripts/System/LegacyGameState.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tessel::Scripts::System
{
using engine::PlayerPrefs;
using Enums::EGameMode;

namespace
{
// Gives one row per grid line and one entry per column, empty cells included, so a saved position
// equals the grid index.
std::vector<LevelsData::LevelRow> RowsOf(const Gameplay::Managers::FieldManager& field)
{
    std::vector<LevelsData::LevelRow> rows;
    const auto& cells = field.GetAllCells();
    rows.reserve(cells.size());
    for (const auto& line : cells)
    {
        LevelsData::LevelRow row(static_cast<int>(line.size()));
        for (size_t column = 0; column < line.size(); ++column)
        {
            const Gameplay::Cell* cell = line[column].Get();
            // An empty cell keeps none / false / false: restoring a cell that is empty never disables it.
            if (!cell || !cell->item || cell->isEmpty()) continue;
            // A line preview repaints the item for the moment; the cell keeps its own kind aside meanwhile.
            row.cells[column] = cell->saveTemplate ? cell->saveTemplate : cell->item->itemTemplate;
            row.bonusItems[column] = cell->HasBonusItem();
            row.disabled[column] = cell->IsDisabled();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Adventure has no subclass here, so Load returns null for it even when a record is stored.
std::shared_ptr<GameState> MakeFor(EGameMode mode)
{
    switch (mode)
    {
    case EGameMode::Classic:
        return std::make_shared<ClassicGameState>();
    case EGameMode::Timed:
        return std::make_shared<TimedGameState>();
    case EGameMode::Adventure:
        break;
    }
    return nullptr;
}
} // namespace

// Replaces whatever `out` held. An ordered_json keeps insertion order, so the order of these calls
// is the order of members in the saved text.
void GameState::ToJson(nlohmann::ordered_json& out) const
{
    out = nlohmann::ordered_json::object();
    GameStateFields::WriteHead(*this, out);
    GameStateFields::WriteTail(*this, out);
    WriteOwnFields(out);
}

// Members are assigned as they are read, so a throw halfway leaves the object partly filled; Load
// then drops it.
void GameState::FromJson(const nlohmann::json& json)
{
    GameStateFields::ReadHead(*this, json);
    GameStateFields::ReadTail(*this, json);
    ReadOwnFields(json);
}

void GameState::Save(GameState* state, const Gameplay::Managers::FieldManager* field)
{
    if (!state) return;
    // Without a field, the rows already in the state are written as they are.
    if (field) state->levelRows = RowsOf(*field);
    // Stamped before ToJson, so the record carries the moment of this save.
    state->quitTime = Clock::LocalNow();
    nlohmann::ordered_json json;
    state->ToJson(json);
    // A kind's path comes from a file name, which need not be UTF-8: such a byte is replaced rather than
    // thrown out of the pause or quit that saves.
    PlayerPrefs::SetString(PrefKeys::GameStateKey(state->gameMode),
                           json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    PlayerPrefs::SetString(PrefKeys::LastPlayedMode, Enums::ToString(state->gameMode));
    // One flush covers both the record and the last played mode.
    PlayerPrefs::Save();
}

std::shared_ptr<GameState> GameState::Load(EGameMode gameMode)
{
    const std::string key = PrefKeys::GameStateKey(gameMode);
    // No record is the ordinary case of no saved game, so it returns without logging.
    if (!PlayerPrefs::HasKey(key)) return nullptr;
    std::shared_ptr<GameState> state = MakeFor(gameMode);
    if (!state) return nullptr;
    try
    {
        state->FromJson(nlohmann::json::parse(PlayerPrefs::GetString(key)));
    }
    catch (const nlohmann::json::exception& e)
    {
        engine::Log::Error(std::string("Error loading game state: ") + e.what());
        return nullptr;
    }
    // FromJson has replaced the default mode with the stored one. A record that says Timed under
    // the Classic key is refused here, since it was read into a ClassicGameState.
    if (state->gameMode != gameMode) return nullptr;
    return state;
}

std::shared_ptr<GameState> GameState::Load()
{
    if (!PlayerPrefs::HasKey(PrefKeys::LegacyGameState)) return nullptr;
    LegacyGameState legacy;
    try
    {
        legacy = LegacyGameState::FromJson(
            nlohmann::json::parse(PlayerPrefs::GetString(PrefKeys::LegacyGameState)));
    }
    catch (const nlohmann::json::exception& e)
    {
        engine::Log::Error(std::string("Error loading game state: ") + e.what());
        return nullptr;
    }
    // The old record names its own mode, which picks the subclass. Converting only reads: the old
    // key stays in the store until Delete() removes it.
    switch (legacy.gameMode)
    {
    case EGameMode::Timed:
    {
        auto timed = std::make_shared<TimedGameState>();
        CopyBaseProperties(legacy, *timed);
        timed->remainingTime = static_cast<float>(legacy.remainingTime);
        return timed;
    }
    case EGameMode::Classic:
    {
        auto classic = std::make_shared<ClassicGameState>();
        CopyBaseProperties(legacy, *classic);
        return classic;
    }
    case EGameMode::Adventure:
        break;
    }
    return nullptr;
}

// Copies the members both records share; remainingTime is not among them, so the Timed case
// carries it over itself.
void GameState::CopyBaseProperties(const LegacyGameState& source, GameState& target)
{
    target.gameStatus = source.gameStatus;
    target.currentLevel = source.currentLevel;
    target.gameMode = source.gameMode;
    target.score = source.score;
    target.levelRows = source.levelRows;
    target.quitTime = source.quitTime;
    target.bestScore = source.bestScore;
}

// Leaves the last played mode as it was, so that key can name a mode with no record.
void GameState::Delete(EGameMode gameMode)
{
    PlayerPrefs::DeleteKey(PrefKeys::GameStateKey(gameMode));
    PlayerPrefs::Save();
}

void GameState::Delete()
{
    PlayerPrefs::DeleteKey(PrefKeys::LegacyGameState);
    // Adventure is listed too, because Save writes under whichever mode the state carries.
    for (EGameMode mode : {EGameMode::Classic, EGameMode::Adventure, EGameMode::Timed})
        PlayerPrefs::DeleteKey(PrefKeys::GameStateKey(mode));
    PlayerPrefs::Save();
}

} // namespace Tessel::Scripts::System
