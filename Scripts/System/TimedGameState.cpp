/*
 * Adds the countdown to the saved game under one JSON key.
 */
#include "Scripts/System/TimedGameState.h"
#include "Scripts/System/GameStateFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
void TimedGameState::WriteOwnFields(nlohmann::ordered_json& out) const
{
    out["remainingTime"] = remainingTime;
}

void TimedGameState::ReadOwnFields(const nlohmann::json& json)
{
    remainingTime = GameStateFields::FloatAt(json, "remainingTime");
}

void TimedGameState::SetBestScore(int newScore)
{
    // With 12.5 seconds left even a higher score is ignored; at 0 it replaces a lower best.
    if (remainingTime <= 0 && newScore > bestScore) bestScore = newScore;
}
} // namespace Tessel::Scripts::System
