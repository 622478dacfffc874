/*
 * Runs the main menu's mode buttons and its fade-in. Each button goes through Play, which stores
 * the mode in GameManager and asks it to open the map. OnEnable starts the fade, and
 * OnAnimationEnd closes it and raises the event once per showing.
 */
#include "Scripts/GUI/MainMenuPanel.h"
#include "Scripts/System/GameManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

namespace Tessel::Scripts::GUI
{
using Enums::EGameMode;
using System::GameManager;

namespace
{
void Play(EGameMode mode)
{
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    // The mode is stored even when the buttons are blocked: OpenMap decides whether anything opens.
    manager->is3D = mode == EGameMode::Timed;
    manager->SetGameMode(mode);
    manager->OpenMap();
}
} // namespace

void MainMenuPanel::Start()
{
    if (engine::Button* b = classicMode.Get()) b->onClick.AddListener([this] { PlayClassicMode(); });
    if (engine::Button* b = adventureMode.Get()) b->onClick.AddListener([this] { PlayAdventureMode(); });
    if (engine::Button* b = timedMode.Get())
    {
        b->onClick.AddListener([this] { PlayTimedMode(); });
        const GameManager* manager = GameManager::instance();
        // The button is hidden only when the settings exist and switch the mode off; without a
        // manager or settings it stays.
        if (manager && manager->GameSettings && !manager->GameSettings->enableTimedMode)
            b->gameObject()->SetActive(false);
    }
}

void MainMenuPanel::OnEnable()
{
    engine::CanvasGroup* g = group.Get();
    if (!g)
    {
        // With no group to fade, the event is raised at once.
        OnAnimationEnd();
        return;
    }
    _showing = true;
    g->SetAlpha(0);
    // A killed show (every tween stops on a screen change) still counts as ended.
    engine::WeakRef<MainMenuPanel> self(this);
    auto ended = [self]
    {
        if (MainMenuPanel* panel = self.Get()) panel->OnAnimationEnd();
    };
    engine::UiTween::Fade(g, 1.0f, kShowDuration).OnComplete(ended).OnKill(ended);
}

void MainMenuPanel::PlayClassicMode()
{
    Play(EGameMode::Classic);
}

void MainMenuPanel::PlayAdventureMode()
{
    Play(EGameMode::Adventure);
}

void MainMenuPanel::PlayTimedMode()
{
    Play(EGameMode::Timed);
}

void MainMenuPanel::OnAnimationEnd()
{
    // Completion and kill share one callback, and _showing lets only the first through. The flag
    // is cleared before Invoke, so a listener that calls back in is stopped too.
    if (!_showing && group) return;
    _showing = false;
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(1);
    OnAnimationEnded.Invoke();
}
} // namespace Tessel::Scripts::GUI
