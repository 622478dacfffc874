/*
 * Runs the game's top-level flow: it loads the settings at start, moves between the main menu, map
 * and game screens, and starts or replays the tutorial. Navigation chooses a SceneLoader call from
 * the current screen or the stored game mode. The daily bonus spans several methods: OnEnable
 * blocks the buttons when a bonus is due, the end of the menu's animation leads to
 * HandleDailyBonus, and either that method or the popup's callback frees them.
 */
#include "Scripts/System/GameManager.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Popups/MainMenu.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Quit.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
using engine::PlayerPrefs;
using Enums::EGameMode;
using Enums::EScreenStates;
using Gameplay::Managers::StateManager;

namespace
{
// Without a state manager the screen counts as the main menu, the same fallback BackHandler uses.
EScreenStates CurrentScreen()
{
    const StateManager* states = StateManager::instance();
    return states ? states->CurrentState() : EScreenStates::MainMenu;
}

// Fills only an empty slot, so settings assigned beforehand win over the asset.
template <class T> void LoadIfMissing(std::shared_ptr<T>& slot, const char* typeName)
{
    if (slot) return;
    slot = engine::AssetDatabase::Load<T>(std::string("Settings/") + typeName);
    // A missing asset is logged by the loader; the game goes on with the values a fresh asset holds.
    if (!slot) slot = std::make_shared<T>();
}
} // namespace

void GameManager::Awake()
{
    SingletonBehaviour<GameManager>::Awake();
    // A duplicate stops before it loads settings, changes the engine's limits or subscribes to the
    // menu.
    if (isDuplicate()) return;
    LoadMissingSettings();
    engine::FrameLoop::SetTargetFrameRate(kTargetFrameRate);
    engine::TweenManager::SetCapacity(kTweenCapacity, kSequenceCapacity);
    if (Popups::MainMenu* menu = engine::FindObjectOfType<Popups::MainMenu>())
    {
        mainMenu.Reset(menu);
        menu->OnAnimationEnded.Add(Callback<>(this, &GameManager::OnMainMenuAnimationEnded));
    }
}

void GameManager::OnEnable()
{
    if (isDuplicate()) return;
    // Blocked before the popup exists, so OpenMap cannot leave the menu while its animation still
    // plays. The check reads dailyBonusSettings, which Awake has filled by now.
    if (CurrentScreen() == EScreenStates::MainMenu && CheckDailyBonusConditions()) blockButtons = true;
    if (!IsTutorialShown()) SetTutorialMode(true);
}

void GameManager::OnDisable()
{
    // This newly built callback equals the one added in Awake, since Callback compares owner and
    // method, so Remove finds it.
    if (Popups::MainMenu* menu = mainMenu.Get())
        menu->OnAnimationEnded.Remove(Callback<>(this, &GameManager::OnMainMenuAnimationEnded));
}

void GameManager::Update()
{
    // is3D is a plain flag and items decide their cube only on a change: tell them of this one.
    if (is3D == _itemsSee3D) return;
    // Remembers the value last passed on, so the search through all items runs only in a frame
    // where the flag has changed.
    _itemsSee3D = is3D;
    for (Gameplay::Item* item : engine::FindObjectsOfType<Gameplay::Item>())
        item->UpdateCube();
}

void GameManager::LoadMissingSettings()
{
    LoadIfMissing(debugSettings, "DebugSettings");
    LoadIfMissing(dailyBonusSettings, "DailyBonusSettings");
    LoadIfMissing(GameSettings, "GameSettings");
    LoadIfMissing(luckySpinSettings, "SpinSettings");
}

// The score lives in a resource object, not in this class: when that resource is not found, reads
// give 0 and SetScore does nothing.
int GameManager::GetScore() const
{
    const Data::ResourceObject* score = Data::ResourceManager::Find(PrefKeys::Score);
    return score ? score->GetValue() : 0;
}

void GameManager::SetScore(int value)
{
    if (Data::ResourceObject* score = Data::ResourceManager::Find(PrefKeys::Score)) score->Set(value);
}

// Goes back one screen: an Adventure game to the map, other games and the map to the main menu. On
// the main menu itself it shows the quit popup.
void GameManager::MainMenu()
{
    engine::TweenManager::KillAll(false);
    // A game's popups belong to the game: none stays over the menu.
    if (CurrentScreen() == EScreenStates::Game)
        if (auto* popups = Popups::MenuManager::instance()) popups->CloseAllPopups();
    SceneLoader* loader = SceneLoader::instance();
    switch (CurrentScreen())
    {
    case EScreenStates::Game:
        if (!loader) return;
        if (GetGameMode() == EGameMode::Adventure)
            loader->StartMapScene();
        else
            loader->GoMain();
        return;
    case EScreenStates::Map:
        if (loader) loader->GoMain();
        return;
    case EScreenStates::MainMenu:
        if (auto* popups = Popups::MenuManager::instance()) popups->ShowPopup<Popups::Quit>();
        return;
    }
}

void GameManager::OpenMap()
{
    // The block counts only on the main menu; a call from another screen passes even while
    // blockButtons is set.
    if (blockButtons && CurrentScreen() == EScreenStates::MainMenu) return;
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) return;
    switch (GetGameMode())
    {
    case EGameMode::Classic:
        loader->StartGameSceneClassic();
        return;
    case EGameMode::Timed:
        loader->StartGameSceneTimed();
        return;
    case EGameMode::Adventure:
        loader->StartMapScene();
        return;
    }
}

void GameManager::OpenGame()
{
    if (SceneLoader* loader = SceneLoader::instance()) loader->StartGameScene(0);
}

// Opens the game scene first, then clears tweens and popups and raises the restart event. The
// restart part runs even when there is no scene loader and OpenGame did nothing.
void GameManager::NextLevel()
{
    OpenGame();
    RestartLevel();
}

void GameManager::RestartLevel()
{
    engine::TweenManager::KillAll(false);
    if (auto* popups = Popups::MenuManager::instance()) popups->CloseAllPopups();
    // Has to ask for the form without payload: a request with another form would replace the bus
    // entry and lose its subscribers.
    EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel).Invoke();
}

// Yesterday is the fallback because it makes the bonus due today: a missing or unreadable value
// counts in the player's favour.
Clock::Days GameManager::ReadDailyBonusDay()
{
    const Clock::Days yesterday = Clock::Today() - std::chrono::days{1};
    if (!PlayerPrefs::HasKey(PrefKeys::DailyBonusDay)) return yesterday;
    const std::string text = PlayerPrefs::GetString(PrefKeys::DailyBonusDay);
    if (auto day = Clock::ParseDate(text)) return *day;
    engine::Log::Warning("DailyBonusDay '" + text + "' is not a date; counted as yesterday");
    return yesterday;
}

bool GameManager::CheckDailyBonusConditions() const
{
    // Strictly later: with the 5th stored, the bonus is due on the 6th, but not on the 5th, nor on
    // the 4th after the clock moved back.
    return Clock::Today() > ReadDailyBonusDay() && dailyBonusSettings &&
           dailyBonusSettings->dailyBonusEnabled;
}

void GameManager::OnMainMenuAnimationEnded()
{
    if (CurrentScreen() == EScreenStates::MainMenu) HandleDailyBonus();
}

void GameManager::HandleDailyBonus()
{
    if (CurrentScreen() != EScreenStates::MainMenu) return;
    // No longer due (collected meanwhile, the clock moved back): nothing is coming to free the buttons.
    if (!dailyBonusSettings || !dailyBonusSettings->dailyBonusEnabled || !CheckDailyBonusConditions())
    {
        blockButtons = false;
        return;
    }
    // The buttons wait for the popup's show animation; when no popup appears nothing would ever free them.
    if (!ShowDailyBonusPopup()) blockButtons = false;
}

// True means the popup appeared and its callback will free the buttons; on false the caller has to
// free them.
bool GameManager::ShowDailyBonusPopup()
{
    Popups::MenuManager* popups = Popups::MenuManager::instance();
    if (!popups) return false;
    // The callback may run after this manager is gone, so it holds a weak reference and then does
    // nothing.
    const engine::WeakRef<GameManager> self(this);
    auto* daily = popups->ShowPopup<Popups::Daily::DailyBonus>(
        [self]
        {
            if (GameManager* manager = self.Get()) manager->blockButtons = false;
        });
    return daily != nullptr;
}

bool GameManager::IsTutorialShown()
{
    // Only the value 1 counts as shown. A missing key reads as 0, and OnEnable then turns tutorial
    // mode on.
    return PlayerPrefs::GetInt(PrefKeys::Tutorial, 0) == 1;
}

void GameManager::SetTutorialCompleted()
{
    // Records completion for later starts only; isTutorialMode keeps its value until
    // SetTutorialMode is called.
    PlayerPrefs::SetInt(PrefKeys::Tutorial, 1);
    PlayerPrefs::Save();
}

void GameManager::SetTutorialMode(bool tutorial)
{
    engine::Log::Info(std::string("Tutorial mode set to ") + (tutorial ? "True" : "False"));
    isTutorialMode = tutorial;
}

void GameManager::ReplayTutorial()
{
    // With the key gone the tutorial stays pending, also after a restart of the game, until
    // SetTutorialCompleted writes it again.
    PlayerPrefs::DeleteKey(PrefKeys::Tutorial);
    PlayerPrefs::Save();
    // Switched on before any scene is started, so the flag is already set when the loader is
    // called.
    SetTutorialMode(true);
    if (auto* popups = Popups::MenuManager::instance()) popups->CloseAllPopups();
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) return;
    switch (GetGameMode())
    {
    case EGameMode::Classic:
        loader->StartGameSceneClassic();
        return;
    case EGameMode::Timed:
        loader->StartGameSceneTimed();
        return;
    case EGameMode::Adventure:
        // Adventure goes straight into the game scene here, whereas OpenMap would stop at the map.
        loader->StartGameScene(0);
        return;
    }
}

void GameManager::DumpState(nlohmann::json& state) const
{
    // The mode is read from the preferences and written by name, so an invalid stored number
    // appears as Classic.
    state["gameMode"] = std::string(Enums::ToString(GetGameMode()));
    state["isTutorialMode"] = isTutorialMode;
    state["blockButtons"] = blockButtons;
    state["is3D"] = is3D;
    state["lastBackgroundIndex"] = lastBackgroundIndex;
}
} // namespace Tessel::Scripts::System
