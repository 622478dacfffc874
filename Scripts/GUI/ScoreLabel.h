#pragma once
#include "Scripts/Gameplay/IModeHandler.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <memory>

namespace engine
{
class Text;
}
namespace Tessel::Scripts::LevelsData
{
class Level;
}
namespace Tessel::Scripts::Gameplay::Managers
{
class LevelManager;
}

namespace Tessel::Scripts::GUI
{
// The running score of a Classic or Timed game on the game screen, fed by the level manager's OnScored and
// set back to 0 by every level load. Stands in for the mode handlers' score keeping until they exist.
class ScoreLabel : public engine::Component, public Gameplay::IModeHandler
{
public:
    engine::WeakRef<Gameplay::Managers::LevelManager> levelManager;
    engine::WeakRef<engine::Text> text;
    int score = 0;
    int bestScore = 0;

    Enums::EGameMode HandledMode() const override;
    int GetScore() const override { return score; }
    int GetBestScore() const override { return bestScore; }
    void SetScores(int newScore, int newBestScore) override;

    void OnScored(int points);
    void OnLevelLoaded(const std::shared_ptr<LevelsData::Level>& level);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    bool _subscribed = false;
};
} // namespace Tessel::Scripts::GUI
