#pragma once
#include "Scripts/Gameplay/Model/Bot.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/input/KeyCode.h"
#include <optional>
#include <string>

namespace Tessel::Scripts::Gameplay::Managers
{
class CellDeckManager;
class FieldManager;
class HighlightManager;
class LevelManager;
class TargetManager;

// The hint: the drop the look-ahead player would make now, shown with the placement preview on the board
// until the player drags a piece. It costs the settings' `hintPrice` in coins (free at 0); a hint that
// finds no drop, or that the player cannot pay for, costs nothing.
class HintManager : public engine::Component
{
public:
    engine::WeakRef<FieldManager> field;
    engine::WeakRef<CellDeckManager> tray;
    engine::WeakRef<HighlightManager> highlights;
    engine::WeakRef<LevelManager> levelManager;
    engine::WeakRef<TargetManager> targets;
    engine::KeyCode key = engine::KeyCode::H;

    // The hint of the position now, without showing it; none when no tray piece fits.
    std::optional<Model::Bot::Choice> FindHint() const;
    // Finds, pays for and shows a hint while a game is being played; false when none is shown.
    bool ShowHint();
    int Price() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Update() override;

private:
    std::optional<Model::Bot::Choice> _shown;
    int _used = 0;
    // "shown", "no move", "not enough coins", "not playing" or "" before the first ask.
    std::string _result;
};
} // namespace Tessel::Scripts::Gameplay::Managers
