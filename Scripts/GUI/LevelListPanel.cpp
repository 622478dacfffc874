/*
 * Connects a row of buttons to the Adventure levels and keeps their look in step with the player's
 * progress. Start attaches one click handler per button, and Refresh, run at each enable,
 * recolours them from the level number in GameDataManager. OpenLevel checks that number again
 * before it asks SceneLoader for the game scene.
 */
#include "Scripts/GUI/LevelListPanel.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI
{
void LevelListPanel::Start()
{
    // The handlers hold a weak reference, so a click that comes after the panel is gone does
    // nothing.
    engine::WeakRef<LevelListPanel> self(this);
    for (size_t i = 0; i < levelButtons.size(); ++i)
        if (engine::Button* button = levelButtons[i].Get())
        {
            // Index 0 becomes level 1. Empty slots are skipped but still use up their number, so
            // later buttons keep their level.
            const int number = static_cast<int>(i) + 1;
            button->onClick.AddListener(
                [self, number]
                {
                    if (LevelListPanel* panel = self.Get()) panel->OpenLevel(number);
                });
        }
}

void LevelListPanel::OnEnable()
{
    Refresh();
}

void LevelListPanel::OpenLevel(int levelNumber)
{
    // The limit is read at the time of the call, so direct callers are held to it too.
    if (levelNumber > System::GameDataManager::GetLevelNum()) return;
    if (System::SceneLoader* loader = System::SceneLoader::instance()) loader->StartGameScene(levelNumber);
}

void LevelListPanel::Refresh()
{
    const int unlocked = System::GameDataManager::GetLevelNum();
    for (size_t i = 0; i < levelButtons.size(); ++i)
    {
        engine::Button* button = levelButtons[i].Get();
        if (!button) continue;
        // With 3 unlocked, indices 0 to 2 are open and index 3, level 4, is locked.
        const bool open = static_cast<int>(i) + 1 <= unlocked;
        button->SetInteractable(open);
        // The locked look comes from the face colour; the default disabled tint would only darken it.
        button->colors.disabledColor = engine::Color::White();
        if (auto* face = dynamic_cast<engine::Image*>(button->targetGraphic()))
            face->SetColor(open ? MenuWidgets::Accent() : MenuWidgets::Locked());
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>())
            label->SetColor(open ? engine::Color::White() : engine::Color::FromRGBA32(255, 255, 255, 110));
    }
}

void LevelListPanel::DumpState(nlohmann::json& state) const
{
    state["levels"] = levelButtons.size();
    state["unlocked"] = System::GameDataManager::GetLevelNum();
}
} // namespace Tessel::Scripts::GUI
