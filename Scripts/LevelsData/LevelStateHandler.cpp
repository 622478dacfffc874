/*
 * Turns game status changes into popups, and popup results into the next status. HandleState picks
 * the handler; the handler finds its template through the loaded level's type, and the popup's
 * callback reports the status that follows. PrepareGame leads to Playing, PreWin to Win, and
 * PreFailed to Playing or Failed. Where a popup is missing, most steps move on directly so that
 * the game does not stall.
 */
#include "Scripts/LevelsData/LevelStateHandler.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/routine/Routine.h"

namespace Tessel::Scripts::LevelsData
{
using Enums::EGameState;
using Enums::EPopupResult;
using Popups::MenuManager;
using System::EventManager;

namespace
{
bool PreFailedPopupEnabled()
{
    const System::GameManager* manager = System::GameManager::instance();
    // Without a game manager or settings the offer counts as enabled.
    return !manager || !manager->GameSettings || manager->GameSettings->enablePreFailedPopup;
}
} // namespace

// A handler has no fields of its own to load.
void LevelStateHandler::Read(const nlohmann::json& /*json*/) {}

void LevelStateHandler::HandleState(EGameState state, LevelManager& levelManager)
{
    switch (state)
    {
    case EGameState::PrepareGame:
        HandlePrepareGame(levelManager);
        return;
    case EGameState::Playing:
        HandlePlaying(levelManager);
        return;
    case EGameState::PreFailed:
        HandlePreFailed(levelManager);
        return;
    case EGameState::Failed:
        HandleFailed(levelManager);
        return;
    case EGameState::PreWin:
        HandlePreWin(levelManager);
        return;
    case EGameState::Win:
        HandleWin(levelManager);
        return;
    // These statuses show nothing. Naming them instead of using a default lets the compiler warn
    // when a new status is not handled.
    case EGameState::Tutorial:
    case EGameState::Pause:
    case EGameState::Loaded:
    case EGameState::WinWaiting:
    case EGameState::Paused:
        return;
    }
}

// The pointer to member selects which popup name to read, so every handler shares the same null
// checks. The result is null when no level is loaded or it has no type.
const engine::Prefab* LevelStateHandler::PopupOf(const LevelManager& levelManager,
                                                 std::string LevelTypeScriptable::*member)
{
    const auto& level = levelManager.GetCurrentLevel();
    if (!level || !level->levelType) return nullptr;
    return MenuManager::FindPopupTemplate((*level->levelType).*member);
}

bool LevelStateHandler::IsOpen(const engine::Prefab* popupTemplate)
{
    const MenuManager* menu = MenuManager::instance();
    if (!popupTemplate || !menu) return false;
    const std::string& full = popupTemplate->name();
    // Open popups are matched by object name: the template "Popups/Win" is looked for as
    // "Win(Clone)". Without a slash, rfind gives npos, and adding 1 wraps to 0, so the full name
    // is used. The match depends on instances keeping that suffix.
    const std::string name = full.substr(full.rfind('/') + 1) + "(Clone)";
    for (const Popups::Popup* open : menu->Stack())
        if (!open->IsClosing() && open->gameObject()->name() == name)
        {
            engine::Log::Info("LevelStateHandler: " + popupTemplate->name() + " is open already");
            return true;
        }
    return false;
}

void LevelStateHandler::HandlePrepareGame(LevelManager& levelManager)
{
    const engine::Prefab* popup = PopupOf(levelManager, &LevelTypeScriptable::prePlayPopup);
    // The popup already open carries the callback that starts play, so returning here loses
    // nothing.
    if (IsOpen(popup)) return;
    MenuManager* menu = MenuManager::instance();
    // Play starts when the popup closes, whatever its result, or at once when it cannot be shown.
    if (!popup || !menu ||
        !menu->ShowPopup(popup, {}, [](EPopupResult) { EventManager::SetGameStatus(EGameState::Playing); }))
        EventManager::SetGameStatus(EGameState::Playing);
}

void LevelStateHandler::HandlePlaying(LevelManager& /*levelManager*/) {}

void LevelStateHandler::HandlePreFailed(LevelManager& /*levelManager*/) {}

void LevelStateHandler::HandleFailed(LevelManager& levelManager)
{
    const engine::Prefab* popup = PopupOf(levelManager, &LevelTypeScriptable::failedPopup);
    if (IsOpen(popup)) return;
    // Failed is an end state here: without a popup no other status follows.
    if (MenuManager* menu = MenuManager::instance(); popup && menu) menu->ShowPopup(popup);
}

void LevelStateHandler::HandlePreWin(LevelManager& levelManager)
{
    const engine::Prefab* popup = PopupOf(levelManager, &LevelTypeScriptable::preWinPopup);
    if (IsOpen(popup)) return;
    MenuManager* menu = MenuManager::instance();
    // With nothing to show, the win is reported directly; otherwise it waits for the popup's
    // callback.
    if (!popup || !menu)
    {
        EventManager::SetGameStatus(EGameState::Win);
        return;
    }
    menu->ShowPopupDelayed(popup, {}, [](EPopupResult) { EventManager::SetGameStatus(EGameState::Win); });
}

void LevelStateHandler::HandleWin(LevelManager& levelManager)
{
    const engine::Prefab* popup = PopupOf(levelManager, &LevelTypeScriptable::winPopup);
    if (IsOpen(popup)) return;
    MenuManager* menu = MenuManager::instance();
    // The map is opened only as a fallback, when no win popup could be shown.
    if (popup && menu && menu->ShowPopup(popup)) return;
    if (System::GameManager* manager = System::GameManager::instance()) manager->OpenMap();
}

void LevelStateHandler::FailWithOffer(LevelManager& levelManager, FailRules rules)
{
    const engine::Prefab* popup = PopupOf(levelManager, &LevelTypeScriptable::preFailedPopup);
    // Stopped before the fill animation, so that the countdown does not run on during it.
    if (Gameplay::ILevelCountdown* timer = levelManager.timerManager()) timer->StopTimer();
    // The callbacks below run later, when the level manager may be gone, so each one asks the weak
    // reference again instead of keeping a pointer.
    const engine::WeakRef<LevelManager> weak(&levelManager);
    levelManager.StartCoroutine(levelManager.EndAnimations(
        [weak, popup, rules]
        {
            LevelManager* manager = weak.Get();
            MenuManager* menu = MenuManager::instance();
            // Evaluated after the animations have ended. A null rule means the time never blocks
            // the offer.
            const bool ranOut = manager && rules.timeRanOut && rules.timeRanOut(*manager);
            const auto onShow = [weak]
            {
                if (LevelManager* m = weak.Get()) m->ClearEmptyCells();
            };
            const auto onClose = [weak, rules](EPopupResult result)
            {
                LevelManager* m = weak.Get();
                // Results other than Continue set no status here.
                if (result != EPopupResult::Continue || !m) return;
                // The order matters: this hook runs before the new tray is dealt, the other one
                // after it, and only then does the status return to Playing.
                if (rules.beforeRedeal) rules.beforeRedeal(*m);
                if (Gameplay::Managers::CellDeckManager* tray = m->GetCellDeck())
                    tray->UpdateCellDeckAfterFail();
                if (rules.afterRedeal) rules.afterRedeal(*m);
                EventManager::SetGameStatus(EGameState::Playing);
                // A grid too full for any piece gets a tray it cannot use: the game must still end.
                m->StartCoroutine(m->CheckLose());
            };
            // The tests run left to right, so ShowPopup, the only one with an effect, is reached
            // only when an offer is allowed. If it reports failure, the game goes to Failed like
            // the other cases.
            if (!manager || !popup || !menu || !PreFailedPopupEnabled() || ranOut ||
                !menu->ShowPopup(popup, onShow, onClose))
                EventManager::SetGameStatus(EGameState::Failed);
        }));
}
} // namespace Tessel::Scripts::LevelsData
