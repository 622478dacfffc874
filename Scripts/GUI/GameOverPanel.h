#pragma once
#include "Scripts/Enums/EGameState.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Button;
class Text;
} // namespace engine
namespace Tessel::Scripts::Gameplay::Managers
{
class LevelManager;
}

namespace Tessel::Scripts::GUI
{
// A plain "game over" card with Retry and Menu, shown when a game fails and the level type has no failed
// popup to show, so a full board never leaves the player stuck. Stands in until the end-of-level popups
// exist.
class GameOverPanel : public engine::Component
{
public:
    engine::WeakRef<Gameplay::Managers::LevelManager> levelManager;
    // The card itself; hidden except at Failed.
    engine::WeakRef<engine::GameObject> panel;
    engine::WeakRef<engine::Text> scoreText;
    engine::WeakRef<engine::Button> retryButton;
    engine::WeakRef<engine::Button> menuButton;

    void HandleGameStateChange(Enums::EGameState state);
    bool IsShown() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Tessel::Scripts::GUI
