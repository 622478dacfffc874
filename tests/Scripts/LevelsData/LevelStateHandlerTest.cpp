// What each level type's state handler does with a status change, with and without popup templates.
#include "Scripts/GUI/Labels/TargetPrefabs.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/FX/FxPrefabs.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/Popups/FailedClassic.h"
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <algorithm>

using namespace Tessel::Scripts;

namespace
{
class LevelStateHandlerTest : public LevelFixture
{
protected:
    void TearDown() override
    {
        // Popup templates registered here must not outlive the case.
        engine::Prefab::UnregisterAll();
        GameScene::RegisterContent();
        LevelFixture::TearDown();
    }
};

TEST_F(LevelStateHandlerTest, WithoutPopupTemplatesEachHandlerMovesTheStatusOnByItself)
{
    struct Case
    {
        const char* name;
        void (*open)(SceneLoader&);
        bool win;
        EGameState final;
        EScreenStates screen;
        const char* log;
    };
    const Case cases[] = {
        {"Classic loss", [](SceneLoader& l) { l.StartGameSceneClassic(); }, false, EGameState::Failed,
         EScreenStates::Game, ""},
        {"Timed loss", [](SceneLoader& l) { l.StartGameSceneTimed(); }, false, EGameState::Failed,
         EScreenStates::Game, ""},
        {"Adventure loss", nullptr, false, EGameState::Failed, EScreenStates::Game,
         "Adventure mode: Game is about to end..."},
        // No win popup: back to the map, the next level unlocked.
        {"Adventure win", nullptr, true, EGameState::Win, EScreenStates::Map, ""},
    };
    // Only the lost cards stay: no banner, no offer to continue, no won card.
    engine::Prefab::UnregisterAll();
    LevelsData::ContentTypes::Register();
    Gameplay::BoardPrefabs::RegisterAll();
    Gameplay::DeckPrefabs::RegisterAll();
    Gameplay::FX::FxPrefabs::RegisterAll();
    GUI::Labels::TargetPrefabs::RegisterAll();
    Popups::PopupPrefabs::RegisterAll();
    engine::Prefab::Register(Popups::LevelPopupPrefabs::FailedClassicPrefab());
    engine::Prefab::Register(Popups::LevelPopupPrefabs::FailedTimedPrefab());
    engine::Prefab::Register(Popups::LevelPopupPrefabs::FailedTargetsPrefab());
    engine::Prefab::Register(Popups::LevelPopupPrefabs::FailedScorePrefab());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        statuses.clear();
        if (c.open)
            c.open(*loader);
        else
            loader->StartGameScene(1);
        Frames(40);
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing); // no pre-play popup
        if (c.win)
            level->SetWin();
        else
            level->SetLose();
        Frames(120);
        EXPECT_EQ(EventManager::GameStatus(), c.final);
        EXPECT_EQ(states->CurrentState(), c.screen);
        if (*c.log)
        {
            EXPECT_TRUE(log.Contains(c.log));
        }
        if (c.win)
        {
            EXPECT_EQ(System::GameDataManager::GetLevelNum(), 2);
        }
        // A lost game opens the Failed popup; a won one leaves the board.
        const auto stack = objects.managers.menuManager->Stack();
        EXPECT_EQ(std::any_of(stack.begin(), stack.end(),
                              [](Popups::Popup* p) { return dynamic_cast<Popups::Failed*>(p) != nullptr; }),
                  !c.win);
        manager->MainMenu();
        Frames(5);
    }
}

TEST_F(LevelStateHandlerTest, APreFailedPopupOffersToContinueWithAFreshTrayUnlessSwitchedOff)
{
    engine::Prefab::Register(engine::Prefab("Popups/PreFailed", [](engine::GameObject* parent)
                                            { return engine::GameObject::Create("PreFailed", parent); }));
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "popup on" : "popup off");
        manager->GameSettings->enablePreFailedPopup = enabled;
        OpenClassic();
        TrayOfSquares();
        FillAllButDiagonal();
        level->SetLose();
        Frames(60);
        auto* popups = objects.managers.menuManager;
        // Switched off, the loss goes straight to the Failed popup.
        ASSERT_EQ(popups->GetPopupOpened<Popups::FailedClassic>() == nullptr, enabled);
        ASSERT_TRUE(popups->IsAnyPopupOpened());
        if (!enabled)
        {
            EXPECT_EQ(EventManager::GameStatus(), EGameState::Failed);
            continue;
        }
        EXPECT_EQ(EventManager::GameStatus(), EGameState::PreFailed);
        // The popup closes with Continue: fitting pieces, play resumes, and a later loss counts again.
        Popups::Popup* offer = popups->GetLastPopup();
        offer->result = Enums::EPopupResult::Continue;
        offer->CloseInstant();
        EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
        for (const Gameplay::Shape* piece : tray->GetShapes())
            EXPECT_TRUE(field->CanPlaceShape(*piece));
        level->SetLose();
        EXPECT_EQ(losses, 2);
        // A restart during the fill closes the popups and drops the fill's offer.
        manager->RestartLevel();
        Frames(40);
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    }
}
} // namespace
