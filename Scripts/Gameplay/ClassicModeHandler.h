#pragma once
#include "Scripts/Gameplay/ModeHandler.h"

namespace Tessel::Scripts::Gameplay
{
// Classic's score keeper: its best is the "Score" resource, mirrored under "HighScore".
class ClassicModeHandler : public ModeHandler
{
public:
    Enums::EGameMode HandledMode() const override { return Enums::EGameMode::Classic; }
    void LoadScores() override;
    void OnLose() override;

protected:
    int StoredBest() const override;
};
} // namespace Tessel::Scripts::Gameplay
