#include "Scripts/System/TimedGameState.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
void TimedGameState::WriteOwnFields(nlohmann::ordered_json& out) const
{
    out["remainingTime"] = remainingTime;
}

void TimedGameState::ReadOwnFields(const nlohmann::json& json)
{
    remainingTime = json.at("remainingTime").get<float>();
}

void TimedGameState::SetBestScore(int newScore)
{
    if (remainingTime <= 0 && newScore > bestScore) bestScore = newScore;
}
} // namespace Tessel::Scripts::System
