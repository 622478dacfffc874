/*
 * Builds the whole scene in code: managers, camera, canvas, screens, popups and cursor. Build
 * registers the content first, then BuildObjects creates the managers and adds the canvas's
 * children from back to front. The builders hand back pointers that meet in GameSceneObjects,
 * which the popup, layout and wiring steps read. Order matters in three ways: children added later
 * draw on top, objects must exist before they are linked, and ScreenLayouts reads the finished
 * portrait layout before WireScreens switches the waiting screens off.
 */
#include "Scripts/GameScene.h"
#include "Assets/Scripts/AdService.h"
#include "Assets/Scripts/Analytic.h"
#include "Scripts/AnimationBehaviours/AnimationBehaviourTypes.h"
#include "Scripts/Audio/AudioPrefabs.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/BackgroundChanger.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/FXCanvas.h"
#include "Scripts/GUI/FrameFitter.h"
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/GUI/Labels/TargetPrefabs.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/GUI/Orientation/ScreenLayouts.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/ClassicModeHandler.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/ItemFactoryAdventure.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/Managers/HintManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Gameplay/Managers/TutorialManager.h"
#include "Scripts/Gameplay/TimedModeHandler.h"
#include "Scripts/Gameplay/VirtualMouse.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Map/MapPrefabs.h"
#include "Scripts/Popups/Daily/DailyPrefabs.h"
#include "Scripts/Popups/Fader.h"
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Scripts/Popups/MainMenu.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/MenuPopupPrefabs.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "Scripts/Popups/Reward/RewardPrefabs.h"
#include "Scripts/Popups/Settings.h"
#include "Scripts/System/BackHandler.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/platform/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Tessel::Scripts
{
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::WeakRef;
using GUI::MenuWidgets;

namespace
{
// The portrait frame every screen lays out in (reference units).
constexpr float kFrameWidth = 1080;
constexpr float kFrameHeight = 1920;
// With its centre at kFieldY, the field runs from 110 + 500 = 610 above the frame's centre to 500
// - 110 = 390 below it.
constexpr float kFieldSide = 1000;
constexpr float kFieldY = 110; // the field's centre above the frame's
constexpr float kTrayHeight = 340;
// The tray covers 620 - 170 = 450 to 620 + 170 = 790 below the frame's centre, which leaves 60
// under the field's lower edge at 390. The hint button starts at 835 below, so a taller or lower
// tray soon runs into it.
constexpr float kTrayY = -620;
// Parts on the right start at 1080 - 50 - 260 = 770. The coin counters of the menu and the board,
// the best score and the popups' currency panel all use that sum, so they line up from screen to
// screen.
constexpr float kCoinCounterWidth = 260;

// Also handed to the main camera, so the camera and the top of the canvas background agree.
const Color kBackgroundTop = Color::FromRGBA32(18, 14, 46);
const Color kBackgroundBottom = Color::FromRGBA32(62, 46, 128);
const Color kCaptionColor = Color::FromRGBA32(200, 194, 255);

// A group stretched over the canvas, with a centred portrait frame to lay out in.
GameObject* ScreenGroup(const std::string& name, GameObject* canvas, GameObject** frame)
{
    // The outer group is what gets switched on and off, while the frame inside keeps the fixed
    // 1080 x 1920 units that the parts are placed in. Callers need both, so the frame comes back
    // through the out parameter.
    GameObject* group = MenuWidgets::Fill(name, canvas)->gameObject();
    GameObject* f = GameObject::CreateWith<RectTransform>("Frame", group);
    RectTransform::Of(f)->SetSizeDelta({kFrameWidth, kFrameHeight});
    f->AddComponent<GUI::FrameFitter>();
    *frame = f;
    return group;
}

// The gamepad cursor: a soft dot over every screen, shown while the pad moves it.
void BuildCursor(GameObject* canvas)
{
    GameObject* cursor = GameObject::CreateWith<RectTransform>("VirtualCursor", canvas);
    RectTransform::Of(cursor)->SetSizeDelta({44, 44});
    auto* image = cursor->AddComponent<engine::Image>();
    image->SetSprite(engine::ProceduralSprites::Circle(64));
    // The dot lies at the very point being clicked, so as a raycast target it could catch the
    // pad's clicks itself.
    image->SetRaycastTarget(false);
    cursor->AddComponent<engine::VirtualMouseInput>();
    cursor->AddComponent<Gameplay::VirtualMouse>()->cursorImage = image;
}
// The running score at the top and the best under the coin counter, in the handler's own layer: the combo
// badge sits between the best and the countdown.
void ModeLabels(Gameplay::ModeHandler* handler, const std::string& name, GameObject* frame)
{
    // Classic and Timed put their labels at the same spots on the same frame, so each handler gets
    // a layer of its own that can be shown or hidden as one through display.
    GameObject* layer = MenuWidgets::Fill(name, frame)->gameObject();
    handler->display = layer;
    handler->scoreText =
        MenuWidgets::Label(MenuWidgets::PlaceCentred("Score", layer, 60, 520, 130)->gameObject(), "0", 96);
    const float x = kFrameWidth - 50 - kCoinCounterWidth;
    handler->bestCaptionText = MenuWidgets::Label(
        MenuWidgets::Place("BestCaption", layer, x, 205, kCoinCounterWidth, 40)->gameObject(), "BEST", "BEST",
        32, kCaptionColor);
    handler->bestScoreText = MenuWidgets::Label(
        MenuWidgets::Place("BestScore", layer, x, 243, kCoinCounterWidth, 70)->gameObject(), "0", 56);
}

// The countdown's pill under the Menu button, in the coin counter's look; hidden until a countdown runs.
GameObject* TimerPanel(Gameplay::Managers::TimerManager* timer, GameObject* frame)
{
    // The pause button ends at 70 + 110 = 180, so the pill starts 35 below it, on the same left
    // margin of 50.
    RectTransform* rect = MenuWidgets::Place("TimerPanel", frame, 50, 215, 240, 110);
    GameObject* pill = rect->gameObject();
    RectTransform* shadow = MenuWidgets::Fill("Shadow", pill, -14);
    shadow->SetAnchoredPosition({0, -8});
    auto* shadowImage = shadow->gameObject()->AddComponent<engine::Image>();
    shadowImage->SetSprite(engine::ProceduralSprites::SoftShadow(128, 40, 24, 0.4f));
    shadowImage->SetType(engine::Image::Type::Sliced);
    shadowImage->SetRaycastTarget(false);
    auto* face = pill->AddComponent<engine::Image>();
    const engine::Sprite sprite = engine::ProceduralSprites::RoundedRect(128, 128, 54);
    face->SetSprite(sprite);
    // Slicing needs a border to keep the rounded corners in shape while the square sprite
    // stretches to 240 x 110; a sprite without one is drawn as a plain stretched image.
    face->SetType(sprite.hasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
    face->SetColor(Color::FromRGBA32(30, 24, 74, 230));
    face->SetRaycastTarget(false);
    timer->timerPanel = pill;
    timer->timerText = MenuWidgets::Label(MenuWidgets::Fill("TimerText", pill)->gameObject(), "00:00", 60,
                                          timer->timerColor);
    // Switched off once it is complete. The timer and, through the return value, the level manager
    // are given this same pill, so both act on one object.
    pill->SetActive(false);
    return pill;
}

// The tutorial's pointing hand, its fingertip at the object's position: a soft touch ring, a finger and a
// palm with a thumb, white with a dark rim so it reads over the board and the tray.
GameObject* TutorialHand(GameObject* parent)
{
    GameObject* hand = GameObject::CreateWith<RectTransform>("Hand", parent);
    RectTransform* rect = RectTransform::Of(hand);
    // The size is zero because the object is only an anchor point: moving it moves the fingertip,
    // and the parts hang from it by their own offsets.
    rect->SetSizeDelta({0, 0});
    // Adds one shape of the hand, with x and y giving its centre relative to the fingertip. No
    // shape is a raycast target, so the hand cannot block the piece it points at.
    const auto part = [hand](const char* name, float x, float y, float w, float h,
                             const engine::Sprite& sprite, const Color& color)
    {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, hand);
        RectTransform* r = RectTransform::Of(go);
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        auto* image = go->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetType(sprite.hasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
        image->SetColor(color);
        image->SetRaycastTarget(false);
    };
    const Color rim = Color::FromRGBA32(28, 22, 70, 235);
    const Color skin = Color::FromRGBA32(255, 255, 255);
    part("Touch", 0, 0, 90, 90, engine::ProceduralSprites::Ring(128, 14), Color{1, 1, 1, 0.75f});
    // The three rims come before the three skin shapes, so no rim crosses the skin where finger,
    // thumb and palm meet. Each rim is 16 wider and taller than its shape, which shows as 8 on
    // every side: the finger is 40 x 120 and its rim 56 x 136.
    part("FingerRim", 0, -60, 56, 136, engine::ProceduralSprites::RoundedRect(64, 128, 28), rim);
    part("PalmRim", 34, -150, 124, 120, engine::ProceduralSprites::RoundedRect(128, 128, 44), rim);
    part("ThumbRim", -30, -140, 56, 90, engine::ProceduralSprites::RoundedRect(64, 128, 28), rim);
    // A height of 120 centred 60 below the anchor puts the top of the finger exactly at the
    // anchor, so changing the height means changing y to half of it.
    part("Finger", 0, -60, 40, 120, engine::ProceduralSprites::RoundedRect(64, 128, 20), skin);
    part("Palm", 34, -150, 108, 104, engine::ProceduralSprites::RoundedRect(128, 128, 38), skin);
    part("Thumb", -30, -140, 40, 74, engine::ProceduralSprites::RoundedRect(64, 128, 20), skin);
    hand->SetActive(false);
    return hand;
}
} // namespace

// Builds the title, the three mode buttons, the coin counter and the bottom row in one frame, and
// stores in the MainMenu component the buttons and markers it works with. The group is returned
// beside the component because WireScreens needs it.
MainMenuScreen GameScene::BuildMainMenu(GameObject* canvas)
{
    GameObject* frame = nullptr;
    GameObject* group = ScreenGroup("MainMenu", canvas, &frame);
    auto* menu = group->AddComponent<Popups::MainMenu>();

    RectTransform* title = MenuWidgets::PlaceCentred("Title", frame, 360, 900, 220);
    title->SetPivot({0.5f, 0.5f}); // it wiggles about its middle
    // The position must be set again for the new pivot: the title's top is 360 below the frame's
    // top and half its height is 110, so its middle belongs 470 below.
    title->SetAnchoredPosition({0, -360 - 110});
    // Without the controller the menu is still built; the title just gets no animator and
    // menu->title is left unset.
    if (auto controller = engine::AssetDatabase::Load<engine::AnimatorController>("Animations/MenuTitle"))
    {
        auto* wobble = title->gameObject()->AddComponent<engine::Animator>();
        wobble->SetController(controller);
        menu->title = wobble;
    }
    MenuWidgets::Label(title->gameObject(), "TITLE", "Tessel", 170);
    MenuWidgets::Label(MenuWidgets::PlaceCentred("Subtitle", frame, 580, 900, 80)->gameObject(), "SUBTITLE",
                       "Place the blocks, clear the lines", 44, Color::FromRGBA32(200, 194, 255));

    // Mode buttons are 150 tall and their tops are 190 apart (820, 1010, 1200), which leaves gaps
    // of 40. The name serves both as the object's name and as the text passed beside the
    // localization key.
    auto button = [&](const char* name, const char* key, float y, const Color& color)
    {
        return MenuWidgets::MakeButton(MenuWidgets::PlaceCentred(name, frame, y, 640, 150), key, name, color,
                                       60);
    };
    menu->classicMode = button("Classic", "CLASSIC", 820, MenuWidgets::Accent());
    menu->adventureMode = button("Adventure", "ADVENTURE", 1010, MenuWidgets::Secondary());
    menu->timedMode = button("Timed", "TIMED", 1200, Color::FromRGBA32(236, 98, 142));
    MenuWidgets::CoinCounter(frame, kFrameWidth - 50 - kCoinCounterWidth, 70, kCoinCounterWidth);

    // The round buttons along the bottom: settings, profile and the lucky spin with its free-spin dot.
    auto round = [&](const char* name, const char* key, float x, const Color& color) {
        // Three buttons 200 wide at x = 150, 440 and 730 leave gaps of 90 and a margin of 150 on
        // both sides: 730 + 200 = 930, and 1080 - 930 = 150.
        return MenuWidgets::MakeButton(MenuWidgets::Place(name, frame, x, 1560, 200, 200), key, name, color,
                                       38);
    };
    menu->settingsButton = round("Settings", "SETTINGS", 150, MenuWidgets::Locked());
    menu->profileButton = round("Profile", "PROFILE", 440, MenuWidgets::Locked());
    GUI::CustomButton* spin = round("Spin", "SPIN", 730, Color::FromRGBA32(246, 170, 58));
    menu->luckySpin = spin;
    // The dot hangs over the button's top right corner by 14 both ways: it starts at -14 and ends
    // at 150 + 64 = 214 on a button 200 wide.
    RectTransform* marker = MenuWidgets::Place("FreeSpin", spin->gameObject(), 150, -14, 64, 64);
    auto* dot = marker->gameObject()->AddComponent<engine::Image>();
    dot->SetSprite(engine::ProceduralSprites::Circle(64, Color::FromRGBA32(236, 60, 90)));
    // Keeps the dot from taking taps meant for the spin button beneath it.
    dot->SetRaycastTarget(false);
    menu->freeSpinMarker = marker->gameObject();
    return {group, menu};
}

GameObject* GameScene::BuildMap(GameObject* canvas)
{
    // The map fills the canvas directly, with no portrait frame between, so its layout is left to
    // MapPrefabs.
    GameObject* group = MenuWidgets::Fill("Map", canvas)->gameObject();
    Map::MapPrefabs::BuildMap(group);
    return group;
}

// Builds the playing screen and links its parts. Children of the frame draw in the order they are
// made, so the field, highlights, line pool, tray and tutorial layer must keep their sequence.
// Field and factory come first because nearly everything after them takes a pointer to one or
// both, and the level manager comes near the end because it refers to almost all the rest.
GameBoard GameScene::BuildBoard(GameObject* canvas)
{
    GameBoard board;
    board.group = ScreenGroup("GameBoard", canvas, &board.frame);
    GameObject* frame = board.frame;

    // The pause button: the game waits under the in-game settings (Resume, Retry, Menu).
    GUI::CustomButton* pauseButton = MenuWidgets::MakeButton(
        MenuWidgets::Place("Pause", frame, 50, 70, 220, 110), "PAUSE", "Pause", MenuWidgets::Locked(), 46);
    MenuWidgets::CoinCounter(frame, kFrameWidth - 50 - kCoinCounterWidth, 70, kCoinCounterWidth);
    pauseButton->onClick.AddListener([] { Popups::Settings::OpenPause(); });
    // The combo badge sits just under the score, clear of the coin counter and of long scores.
    Gameplay::FX::FxPrefabs::BuildComboBadge(
        MenuWidgets::PlaceCentred("Combo", frame, 196, 130, 130)->gameObject(), 110);

    auto* factory =
        GameObject::Create("ItemFactory", board.group)->AddComponent<Gameplay::ItemFactoryAdventure>();
    board.itemFactory = factory;
    // Floating texts and pooled effects live on an always-active root, so effects shown over the menu still
    // appear and still return to their pool when the game screen is off. It lies under the popup layer: a
    // popup that opens on a clearing move covers its points.
    GameObject* fxPool = GameObject::CreateWith<RectTransform>("FXPool", canvas);

    auto* field = Gameplay::BoardPrefabs::BuildField(frame, {kFieldSide, kFieldSide});
    RectTransform::Of(field->gameObject())->SetAnchoredPosition({0, kFieldY});
    // Field and factory need each other, so the factory is made first and its field pointer is
    // filled in once the field exists.
    field->itemFactory = factory;
    factory->field = field;
    board.field = field;

    // The preview's line frames draw over the grid and under the held piece.
    RectTransform* highlights = MenuWidgets::Fill("Highlights", frame);
    auto* highlightManager = highlights->gameObject()->AddComponent<Gameplay::Managers::HighlightManager>();
    // Only the prefab's address is stored, so the prefab must outlive the manager; the other
    // templates assigned below follow the same rule.
    highlightManager->outlineTemplate = &Gameplay::FX::Outline::OutlinePrefab();
    highlightManager->uiRoot = highlights;
    board.highlights = highlightManager;

    // The line bursts draw over the grid and its preview, under the tray.
    RectTransform* linePool = MenuWidgets::Fill("LinePool", frame);

    // The tray can come back null. Its placing, the factory link and the load listener are then
    // skipped, while the tutorial, hint and level managers are handed the null pointer.
    auto* tray = Gameplay::DeckPrefabs::BuildTray(frame, {kFieldSide, kTrayHeight}, field, factory);
    if (tray)
    {
        RectTransform::Of(tray->gameObject())->SetAnchoredPosition({0, kTrayY});
        factory->cellDeck = tray;
    }
    board.tray = tray;

    // The tutorial's hand and frame draw over the grid and the tray.
    GameObject* tutorialLayer = MenuWidgets::Fill("Tutorial", frame)->gameObject();
    auto* tutorial = tutorialLayer->AddComponent<Gameplay::Managers::TutorialManager>();
    tutorial->cellDeckManager = tray;
    tutorial->field = field;
    // A copy of the shared outline prefab, kept for the tutorial alone and hidden until it is
    // needed, so changing it leaves the preview's outlines as they are.
    engine::GameObject* tutorialFrame =
        engine::Instantiate(Gameplay::FX::Outline::OutlinePrefab(), tutorialLayer);
    tutorial->outline = tutorialFrame->GetComponent<Gameplay::FX::Outline>();
    tutorialFrame->SetActive(false);
    tutorial->handSprite = TutorialHand(tutorialLayer)->transform();
    MenuWidgets::Label(MenuWidgets::PlaceCentred("Hint", tutorialLayer, 214, 470, 120)->gameObject(),
                       "TUTORIAL_HINT", "Drag the piece into the gap to clear the line", 36,
                       Color::FromRGBA32(200, 194, 255));
    board.tutorial = tutorial;

    // The hint under the tray: the look-ahead player's drop, shown with the placement preview.
    auto* hint = board.group->AddComponent<Gameplay::Managers::HintManager>();
    hint->field = field;
    hint->tray = tray;
    hint->highlights = highlightManager;
    // The top is at 1920 - 125 = 1795 and the height is 110, so the button ends 15 above the
    // frame's lower edge and starts 45 under the tray.
    GUI::CustomButton* hintButton =
        MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Hint", frame, kFrameHeight - 125, 300, 110),
                                "HINT", "Hint", MenuWidgets::Accent(), 46);
    hintButton->onClick.AddListener(
        [ref = engine::WeakRef<Gameplay::Managers::HintManager>(hint)]
        {
            if (auto* h = ref.Get()) h->ShowHint();
        });

    // The score keepers are enabled before the level manager, so they hear the first load.
    board.classic = board.group->AddComponent<Gameplay::ClassicModeHandler>();
    ModeLabels(board.classic, "ClassicModeLabel", frame);
    board.timed = board.group->AddComponent<Gameplay::TimedModeHandler>();
    ModeLabels(board.timed, "TimedModeLabel", frame);
    board.timer = board.group->AddComponent<Gameplay::Managers::TimerManager>();
    // The level's goals over the board, between the Menu button and the coin counter.
    auto* targets = board.group->AddComponent<Gameplay::Managers::TargetManager>();
    targets->targetParent =
        MenuWidgets::PlaceCentred("Targets", frame, 40, GUI::Labels::TargetPrefabs::kPanelWidth,
                                  GUI::Labels::TargetPrefabs::kPanelHeight);
    targets->targetPanel = &GUI::Labels::TargetPrefabs::TargetPanelPrefab();
    targets->bonusAnimationTemplate = &Gameplay::FX::FxPrefabs::BonusAnimationPrefab();
    targets->fxPool = fxPool->transform();
    board.targets = targets;
    // Added after the score keepers, the timer and the targets, so that it can be given pointers
    // to finished parts and so that they are already listening when it loads a level.
    auto* level = board.group->AddComponent<Gameplay::Managers::LevelManager>();
    level->field = field;
    level->cellDeck = tray;
    level->itemFactory = factory;
    level->tutorialManager = tutorial;
    level->gameCanvas = RectTransform::Of(canvas);
    // The canvas holds every screen and popup, while the frame holds just this board's parts.
    // Moving the frame therefore leaves the backdrop, the popups and the cursor still.
    level->shakeCanvas = RectTransform::Of(frame);
    // The two pools sit at different depths: line bursts go inside the frame, under the tray,
    // while the other effects go to the canvas-wide root that stays active when the board is off.
    level->pool = linePool;
    level->fxPool = fxPool->transform();
    level->lineExplosionTemplate = &Gameplay::FX::FxPrefabs::LineExplosionPrefab();
    level->scoreTemplate = &Gameplay::FX::FxPrefabs::ScoreTextPrefab();
    level->comboTextTemplate = &Gameplay::FX::FxPrefabs::ComboTextPrefab();
    level->words = Gameplay::FX::FxPrefabs::WordPrefabs();
    level->targetManager = targets;
    level->OnLevelLoaded.Add(System::Callback<const Gameplay::Managers::LevelManager::LevelPtr&>(
        targets, &Gameplay::Managers::TargetManager::OnLevelLoaded));
    if (tray)
        level->OnLevelLoaded.Add(System::Callback<const Gameplay::Managers::LevelManager::LevelPtr&>(
            tray, &Gameplay::Managers::CellDeckManager::OnSceneActivated));
    // Filled in late because both handlers had to be added before the level manager existed.
    board.classic->levelManager = level;
    board.timed->levelManager = level;
    level->timerPanel = TimerPanel(board.timer, frame);
    board.levelManager = level;
    return board;
}

// Makes both decors before the board, so whichever one is showing lies behind it. A single board
// serves both presentations, and WireScreens pairs it with one decor or the other.
GameScreens GameScene::BuildGame(GameObject* canvas)
{
    GameScreens game;
    // What differs between the flat and the 3D presentation sits behind the shared board.
    game.decor2D = MenuWidgets::Fill("Game", canvas)->gameObject();
    engine::Image* backdrop =
        MenuWidgets::Backdrop(game.decor2D, Color::FromRGBA32(20, 16, 50), Color::FromRGBA32(66, 50, 136));
    backdrop->gameObject()->AddComponent<GUI::BackgroundChanger>()->backgrounds =
        MenuWidgets::GameBackgrounds();
    game.decor3D = MenuWidgets::Fill("Game3D", canvas)->gameObject();
    MenuWidgets::Backdrop(game.decor3D, Color::FromRGBA32(12, 18, 44), Color::FromRGBA32(40, 70, 130));
    game.board = BuildBoard(canvas);
    return game;
}

// Puts every manager on one root object, ahead of the canvas. Pointers are kept for those that
// later steps or callers may need to reach; the rest are simply added.
SceneManagers GameScene::BuildManagers()
{
    SceneManagers m;
    m.root = GameObject::Create("Managers");
    m.gameManager = m.root->AddComponent<System::GameManager>();
    m.gameManager->fontAsset = std::string(engine::FontLibrary::kDefaultFont);
    m.root->AddComponent<Localization::LocalizationManager>();
    m.root->AddComponent<GUI::Orientation::OrientationManager>();
    m.resources = m.root->AddComponent<Data::ResourceManager>();
    m.states = m.root->AddComponent<Gameplay::Managers::StateManager>();
    m.loader = m.root->AddComponent<System::SceneLoader>();
    m.backHandler = m.root->AddComponent<System::BackHandler>();
    m.menuManager = m.root->AddComponent<Popups::MenuManager>();
    m.sound = Audio::AudioPrefabs::AddSoundBase(m.root);
    m.music = Audio::AudioPrefabs::AddMusicBase(m.root);
    m.root->AddComponent<System::HapticFeedback>();
    m.root->AddComponent<AdService>();
    m.root->AddComponent<Analytic>();
    return m;
}

// Tells the state manager which objects make up each screen, then switches off everything but the
// main menu. It must run after all the screens are built, since the references are taken from the
// finished bundle.
void GameScene::WireScreens(const GameSceneObjects& objects)
{
    Gameplay::Managers::StateManager* states = objects.managers.states;
    const GameScreens& game = objects.game;
    states->mainMenus = {WeakRef<GameObject>(objects.mainMenu.group)};
    states->maps = {WeakRef<GameObject>(objects.map)};
    // The board's group stands in both lists, so only the decor differs between the flat and the
    // 3D game.
    states->games = {WeakRef<GameObject>(game.board.group), WeakRef<GameObject>(game.decor2D)};
    states->games3D = {WeakRef<GameObject>(game.board.group), WeakRef<GameObject>(game.decor3D)};
    // Authored with the main menu active: only its group wakes now.
    for (GameObject* go : {objects.map, game.board.group, game.decor2D, game.decor3D})
        go->SetActive(false);
}

// Needs the managers and the canvas to be in the bundle already: it creates the popup layer, then
// gives the menu manager that layer as its surface, along with the fader received through the out
// parameter.
void GameScene::BuildPopups(GameSceneObjects& objects)
{
    Popups::Fader* fader = nullptr;
    objects.popups = Popups::PopupPrefabs::BuildPopupLayer(objects.canvas, &fader);
    objects.managers.menuManager->uiSurface = objects.popups->transform();
    objects.managers.menuManager->fader = fader;
    // Made after the popup layer, so the balance draws over open popups. It takes the same place
    // as the screens' own coin counters: x = 770, 70 from the top.
    Popups::PopupPrefabs::BuildCurrencyPanel(objects.canvas, kFrameWidth - 50 - kCoinCounterWidth, 70,
                                             kCoinCounterWidth);
}

// Registers level content, animation behaviours and prefabs by group. Build calls it before
// creating any object, so the registrations are in place when the screens are assembled; a new
// prefab group with its own registration belongs here.
void GameScene::RegisterContent()
{
    LevelsData::ContentTypes::Register();
    AnimationBehaviours::AnimationBehaviourTypes::RegisterAll();
    Gameplay::BoardPrefabs::RegisterAll();
    Gameplay::DeckPrefabs::RegisterAll();
    Gameplay::FX::FxPrefabs::RegisterAll();
    Popups::PopupPrefabs::RegisterAll();
    Popups::MenuPopupPrefabs::RegisterAll();
    Map::MapPrefabs::RegisterAll();
    Popups::LevelPopupPrefabs::RegisterAll();
    GUI::Labels::TargetPrefabs::RegisterAll();
    Popups::Daily::DailyPrefabs::RegisterAll();
    Popups::Reward::RewardPrefabs::RegisterAll();
}

// Runs the builders in the order their results are needed. On the canvas that is also the drawing
// order: menu, map, game, popups, flying effects, cursor.
GameSceneObjects GameScene::BuildObjects()
{
    GameSceneObjects objects;
    engine::Camera* camera = GUI::GameCanvas::MainCamera(kBackgroundTop);
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    objects.managers = BuildManagers();
    objects.canvas = GUI::GameCanvas::Canvas(camera, kBackgroundTop, kBackgroundBottom);
    objects.mainMenu = BuildMainMenu(objects.canvas);
    objects.map = BuildMap(objects.canvas);
    objects.game = BuildGame(objects.canvas);
    BuildPopups(objects);
    // Flying coins and floating texts draw over every screen, under the gamepad cursor.
    MenuWidgets::Fill("FX", objects.canvas)->gameObject()->AddComponent<GUI::FXCanvas>();
    BuildCursor(objects.canvas);
    // Must follow all placing, because each part's present layout is taken as its portrait preset;
    // a part moved after this call would not have its new place in that preset.
    GUI::Orientation::ScreenLayouts::Apply(objects);
    WireScreens(objects);
    return objects;
}

// Entry point for the scene: registers the content, builds and wires the objects, then passes on
// the setting that comes from the context.
void GameScene::Build(const engine::SceneContext& context)
{
    RegisterContent();
    // The scope lasts to the end of Build, so the developer keys below are set on the level
    // manager while construction is still open.
    engine::ConstructionScope scope;
    const GameSceneObjects objects = BuildObjects();
    objects.game.board.levelManager->developerKeys = context.developerKeys;
}
} // namespace Tessel::Scripts
