#pragma once
#include "Scripts/System/GameState.h"

namespace Tessel::Scripts::System
{
// The saved Timed game, with the seconds left on its countdown.
class TimedGameState : public GameState
{
public:
    static constexpr float kDefaultRemainingTime = 180.0f;

    float remainingTime = kDefaultRemainingTime;

    TimedGameState() { gameMode = Enums::EGameMode::Timed; }

    // Raises bestScore to newScore once the countdown has run out.
    void SetBestScore(int newScore);

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
    void ReadOwnFields(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::System
