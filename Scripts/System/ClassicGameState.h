/*
 * A GameState that also carries a level number and marks itself as Classic on construction, so the
 * mode is right before any field is read.
 */
#pragma once
#include "Scripts/System/GameState.h"

namespace Tessel::Scripts::System
{
// The saved Classic game.
class ClassicGameState : public GameState
{
public:
    int level = 0;

    ClassicGameState() { gameMode = Enums::EGameMode::Classic; }

protected:
    void WriteOwnFields(nlohmann::ordered_json& out) const override;
    void ReadOwnFields(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::System
