/*
 * Adds the level number to a saved game through GameState's write and read hooks, with the same
 * "level" key both ways.
 */
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameStateFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
void ClassicGameState::WriteOwnFields(nlohmann::ordered_json& out) const
{
    out["level"] = level;
}

void ClassicGameState::ReadOwnFields(const nlohmann::json& json)
{
    level = GameStateFields::IntAt(json, "level");
}
} // namespace Tessel::Scripts::System
