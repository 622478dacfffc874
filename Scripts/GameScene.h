#pragma once

namespace engine
{
class GameObject;
class Text;
struct SceneContext;
} // namespace engine

namespace Tessel::Scripts
{
namespace Data
{
class ResourceManager;
}
namespace Audio
{
class MusicBase;
class SoundBase;
} // namespace Audio
namespace Gameplay
{
class ClassicModeHandler;
class ItemFactoryAdventure;
class ModeHandler;
class TimedModeHandler;
} // namespace Gameplay
namespace Gameplay::Managers
{
class CellDeckManager;
class FieldManager;
class HighlightManager;
class LevelManager;
class StateManager;
class TargetManager;
class TimerManager;
class TutorialManager;
} // namespace Gameplay::Managers
namespace Popups
{
class MainMenu;
class MenuManager;
} // namespace Popups
namespace System
{
class BackHandler;
class GameManager;
class SceneLoader;
} // namespace System

// The singletons that live for the whole scene.
struct SceneManagers
{
    engine::GameObject* root = nullptr;
    System::GameManager* gameManager = nullptr;
    Data::ResourceManager* resources = nullptr;
    Gameplay::Managers::StateManager* states = nullptr;
    System::SceneLoader* loader = nullptr;
    System::BackHandler* backHandler = nullptr;
    Popups::MenuManager* menuManager = nullptr;
    Audio::SoundBase* sound = nullptr;
    Audio::MusicBase* music = nullptr;
};

struct MainMenuScreen
{
    engine::GameObject* group = nullptr;
    Popups::MainMenu* panel = nullptr;
};

// The board both game presentations share: the grid, the tray, the item factory and the level manager.
struct GameBoard
{
    engine::GameObject* group = nullptr;
    engine::GameObject* frame = nullptr; // the portrait frame the board lays out in
    Gameplay::Managers::FieldManager* field = nullptr;
    Gameplay::Managers::CellDeckManager* tray = nullptr;
    Gameplay::Managers::HighlightManager* highlights = nullptr; // the placement preview
    Gameplay::ItemFactoryAdventure* itemFactory = nullptr;
    Gameplay::Managers::LevelManager* levelManager = nullptr;
    // The score keepers of the two endless modes; only the one of the game's mode acts and shows.
    Gameplay::ClassicModeHandler* classic = nullptr;
    Gameplay::TimedModeHandler* timed = nullptr;
    Gameplay::Managers::TimerManager* timer = nullptr;
    Gameplay::Managers::TargetManager* targets = nullptr;
    Gameplay::Managers::TutorialManager* tutorial = nullptr;
};

// The game screen: the shared board in front of a flat and a 3D (Timed) decor.
struct GameScreens
{
    GameBoard board;
    engine::GameObject* decor2D = nullptr;
    engine::GameObject* decor3D = nullptr;
};

struct GameSceneObjects
{
    SceneManagers managers;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* popups = nullptr; // the popup layer
    MainMenuScreen mainMenu;
    engine::GameObject* map = nullptr;
    GameScreens game;
};

// The one scene of the game, built in code. The pieces are public so that tests build exactly what ships;
// callers of the pieces hold an engine::ConstructionScope around them, so every field they set is in place
// before the objects wake.
class GameScene
{
public:
    static void Build(const engine::SceneContext& context);

    // The content types and object templates the scene's builders rely on.
    static void RegisterContent();
    // The whole scene with the main menu as the first screen.
    static GameSceneObjects BuildObjects();

    static SceneManagers BuildManagers();
    static MainMenuScreen BuildMainMenu(engine::GameObject* canvas);
    static engine::GameObject* BuildMap(engine::GameObject* canvas);
    static GameScreens BuildGame(engine::GameObject* canvas);
    static GameBoard BuildBoard(engine::GameObject* canvas);
    // The popup layer over every screen, with its fader, handed to the menu manager.
    static void BuildPopups(GameSceneObjects& objects);
    // Hands the screen groups to the state manager and leaves only the main menu active.
    static void WireScreens(const GameSceneObjects& objects);
};
} // namespace Tessel::Scripts
