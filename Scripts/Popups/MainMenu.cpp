#include "Scripts/Popups/MainMenu.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Profile.h"
#include "Scripts/Popups/Reward/LuckySpin.h"
#include "Scripts/Popups/Settings.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
using Enums::EGameMode;
using System::GameManager;

void MainMenu::Awake()
{
    // No close button and no stack: the menu is a screen, shown and hidden with its group.
    Popup::Awake();
}

void MainMenu::Start()
{
    // The base click lists: they run after the game button's guards, and a press from code reaches them too.
    const auto connect = [](const engine::WeakRef<GUI::CustomButton>& button, std::function<void()> action)
    {
        if (engine::Button* b = button.Get()) b->engine::Button::onClick.AddListener(std::move(action));
    };
    connect(timedMode, [this] { PlayTimedMode(); });
    connect(classicMode, [this] { PlayClassicMode(); });
    connect(adventureMode, [this] { PlayAdventureMode(); });
    connect(settingsButton, [this] { SettingsButtonClicked(); });
    connect(profileButton, [this] { ProfileButtonClicked(); });
    connect(luckySpin, [this] { LuckySpinButtonClicked(); });
    UpdateFreeSpinMarker();
    const GameManager* manager = GameManager::instance();
    const auto* settings = manager ? manager->GameSettings.get() : nullptr;
    if (GUI::CustomButton* b = luckySpin.Get(); b && settings && !settings->enableLuckySpin)
        b->gameObject()->SetActive(false);
    if (GUI::CustomButton* b = timedMode.Get(); b && settings && !settings->enableTimedMode)
        b->gameObject()->SetActive(false);
    if (const engine::Animator* a = title.Get())
    {
        _titleRotation = a->transform()->localRotation();
        _titleScale = a->transform()->localScale();
        _titlePoseKnown = true;
    }
}

void MainMenu::Update()
{
    // A covered menu keeps still, so nothing under the popup is drawn again for the title's sake.
    engine::Animator* a = title.Get();
    if (!a) return;
    const MenuManager* popups = MenuManager::instance();
    const bool covered = popups && popups->IsAnyPopupOpened();
    if (covered != a->enabled()) return;
    a->SetEnabled(!covered);
    if (!covered || !_titlePoseKnown) return;
    // Caught mid-wobble: back to the built pose; uncovered, it starts over from its rest.
    a->transform()->SetLocalRotation(_titleRotation);
    a->transform()->SetLocalScale(_titleScale);
}

void MainMenu::OnEnable()
{
    if (!mainCam) mainCam.Reset(engine::Camera::main());
    engine::CanvasGroup* g = uiGroup.Get();
    if (!g)
    {
        OnAnimationEnd();
        return;
    }
    _showing = true;
    g->SetAlpha(0);
    g->SetInteractable(true);
    g->SetBlocksRaycasts(true);
    // A killed show (every tween stops on a screen change) still counts as ended.
    const engine::WeakRef<MainMenu> self(this);
    auto ended = [self]
    {
        if (MainMenu* menu = self.Get()) menu->OnAnimationEnd();
    };
    engine::UiTween::Fade(g, 1.0f, kShowDuration).OnComplete(ended).OnKill(ended);
}

void MainMenu::OnAnimationEnd()
{
    if (!_showing) return;
    _showing = false;
    if (engine::CanvasGroup* g = uiGroup.Get()) g->SetAlpha(1);
    OnAnimationEnded.Invoke();
}

void MainMenu::Play(EGameMode mode)
{
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    // The mode is stored even when the buttons are blocked: OpenMap decides whether anything opens.
    manager->is3D = mode == EGameMode::Timed;
    manager->SetGameMode(mode);
    manager->OpenMap();
}

void MainMenu::PlayClassicMode()
{
    Play(EGameMode::Classic);
}

void MainMenu::PlayAdventureMode()
{
    Play(EGameMode::Adventure);
}

void MainMenu::PlayTimedMode()
{
    Play(EGameMode::Timed);
}

void MainMenu::SettingsButtonClicked()
{
    if (MenuManager* menu = MenuManager::instance()) menu->ShowPopup<Settings>();
}

void MainMenu::ProfileButtonClicked()
{
    if (MenuManager* menu = MenuManager::instance()) menu->ShowPopup<Profile>();
}

void MainMenu::LuckySpinButtonClicked()
{
    MenuManager* menu = MenuManager::instance();
    if (!menu) return;
    const engine::WeakRef<MainMenu> self(this);
    menu->ShowPopup(std::string_view("Popups/LuckySpin"), {},
                    [self](Enums::EPopupResult)
                    {
                        if (MainMenu* m = self.Get()) m->UpdateFreeSpinMarker();
                    });
}

bool MainMenu::CanUseFreeSpinToday()
{
    return Reward::LuckySpin::CanUseFreeSpinToday();
}

void MainMenu::UpdateFreeSpinMarker()
{
    if (engine::GameObject* marker = freeSpinMarker.Get()) marker->SetActive(CanUseFreeSpinToday());
}

void MainMenu::DumpState(nlohmann::json& state) const
{
    state["showing"] = _showing;
    state["freeSpin"] = CanUseFreeSpinToday();
    if (const engine::Animator* a = title.Get()) state["titleStill"] = !a->enabled();
}
} // namespace Tessel::Scripts::Popups
