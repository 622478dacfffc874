#include "Scripts/System/ClassicGameState.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
void ClassicGameState::WriteOwnFields(nlohmann::ordered_json& out) const
{
    out["level"] = level;
}

void ClassicGameState::ReadOwnFields(const nlohmann::json& json)
{
    level = json.at("level").get<int>();
}
} // namespace Tessel::Scripts::System
