/*
 * Converts the old record to and from JSON with the helpers the per-mode records share.
 */
#include "Scripts/System/LegacyGameState.h"
#include "Scripts/System/GameStateFields.h"

namespace Tessel::Scripts::System
{
LegacyGameState LegacyGameState::FromJson(const nlohmann::json& json)
{
    LegacyGameState record;
    GameStateFields::ReadHead(record, json);
    record.remainingTime = GameStateFields::IntAt(json, "remainingTime");
    GameStateFields::ReadTail(record, json);
    return record;
}

void LegacyGameState::ToJson(nlohmann::ordered_json& out) const
{
    out = nlohmann::ordered_json::object();
    GameStateFields::WriteHead(*this, out);
    // Written between head and tail so that the member lands after score and before levelRows.
    out["remainingTime"] = remainingTime;
    GameStateFields::WriteTail(*this, out);
}
} // namespace Tessel::Scripts::System
