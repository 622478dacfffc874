#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <vector>

namespace engine
{
class Button;
class Image;
} // namespace engine

namespace Tessel::Scripts::GUI
{
// The Adventure levels as a plain list of numbered buttons: button n starts level n; levels above the highest
// unlocked one are greyed and do nothing.
class LevelListPanel : public engine::Component
{
public:
    // Index 0 is level 1.
    std::vector<engine::WeakRef<engine::Button>> levelButtons;

    void OpenLevel(int levelNumber);
    // Greys the buttons of locked levels; run each time the map shows.
    void Refresh();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void OnEnable() override;
};
} // namespace Tessel::Scripts::GUI
