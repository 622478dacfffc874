// The first-run tutorial on the shipped scene: a fresh store plays every phase, each clearing move advances
// one phase, and the chosen mode starts after the last, with nothing saved or deleted on the way.
#include "Scripts/Gameplay/Managers/TutorialManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/ClassicModeHandler.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Settings/TutorialSettings.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameState.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/Scripts/System/FlowFixture.h"

namespace
{
using Tessel::Scripts::Enums::EGameEvent;
using Tessel::Scripts::Enums::EGameState;
using Tessel::Scripts::Gameplay::Shape;
using Tessel::Scripts::Gameplay::Managers::CellDeckManager;
using Tessel::Scripts::Gameplay::Managers::FieldManager;
using Tessel::Scripts::Gameplay::Managers::LevelManager;
using Tessel::Scripts::Gameplay::Managers::TutorialManager;
using Tessel::Scripts::Settings::TutorialSettings;
using Tessel::Scripts::System::EventManager;

class TutorialTest : public FlowFixture
{
protected:
    static constexpr int kPhaseFrames = 90;

    LevelManager* level = nullptr;
    FieldManager* field = nullptr;
    CellDeckManager* tray = nullptr;
    TutorialManager* tutorial = nullptr;
    int completed = 0;

    void SetUp() override
    {
        FlowFixture::SetUp();
        BonusTakenToday();
        Build();
        Frames(1);
        level = objects.game.board.levelManager;
        field = objects.game.board.field;
        tray = objects.game.board.tray;
        tutorial = objects.game.board.tutorial;
        EventManager::GetEvent<>(EGameEvent::TutorialCompleted)
            .Subscribe(Tessel::Scripts::System::Callback<>(this, "completed", [this] { ++completed; }));
    }

    void TearDown() override
    {
        EventManager::GetEvent<>(EGameEvent::TutorialCompleted)
            .Unsubscribe(Tessel::Scripts::System::Callback<>(this, "completed", {}));
        FlowFixture::TearDown();
    }

    void OpenClassic()
    {
        loader->StartGameSceneClassic();
        Frames(40);
    }

    // The hand's piece in the tray's middle slot, else the first one.
    Shape* MiddlePiece() const
    {
        if (Shape* s = tray->cellDecks[1]->shape.Get()) return s;
        const auto shapes = tray->GetShapes();
        return shapes.empty() ? nullptr : shapes.front();
    }

    // A drop of the piece into the marked line's gap: its blocks fill the free cells, then the placement is
    // announced with the piece, as a drag's drop does.
    void DropInGap(Shape* piece)
    {
        const auto kind =
            engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ItemTemplate>("Items/ItemTemplate 2");
        int filled = 0;
        for (auto* cell : field->GetTutorialLine())
            if (!cell->busy)
            {
                cell->FillCell(kind);
                ++filled;
            }
        ASSERT_EQ(filled, piece->GetAppliedTemplate() ? piece->GetAppliedTemplate()->BlockCount() : -1)
            << "the gap is the piece's size";
        EventManager::GetEvent<Shape*>(EGameEvent::ShapePlaced).Invoke(piece);
    }

    static std::shared_ptr<TutorialSettings> Shipped()
    {
        return engine::AssetDatabase::Load<TutorialSettings>("Settings/TutorialSettings");
    }
};

TEST_F(TutorialTest, AFreshStorePlaysEveryPhaseAndThenTheChosenMode)
{
    ASSERT_TRUE(manager->IsTutorialMode());
    // The menu is built without the phases; the game screen reads them as it opens.
    EXPECT_FALSE(tutorial->tutorialSettings);
    OpenClassic();
    const auto settings = Shipped();
    ASSERT_TRUE(settings);
    EXPECT_EQ(tutorial->tutorialSettings, settings);
    const int phases = static_cast<int>(settings->tutorialLevels.size());
    ASSERT_GE(phases, 2);
    for (int phase = 0; phase < phases; ++phase)
    {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(tutorial->currentPhase, phase);
        EXPECT_EQ(level->GetCurrentLevel(), settings->tutorialLevels[static_cast<size_t>(phase)]);
        EXPECT_TRUE(level->IsTutorialLoad());
        EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
        // The phase's own three pieces, the hand moving from the tray and the frame round the line.
        ASSERT_EQ(tray->GetShapes().size(), 3u);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(tray->cellDecks[k]->shape->GetAppliedTemplate(),
                      settings->tutorialShapes[static_cast<size_t>(phase) * 3 + k]);
        EXPECT_TRUE(tutorial->IsHandMoving());
        EXPECT_TRUE(tutorial->handSprite->gameObject()->activeInHierarchy());
        EXPECT_TRUE(tutorial->outline->gameObject()->activeInHierarchy());

        // A pause mid-phase saves nothing: the board is not a Classic game.
        scene->BroadcastApplicationPause(true);
        scene->BroadcastApplicationPause(false);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic"));

        Shape* piece = MiddlePiece();
        ASSERT_TRUE(piece);
        DropInGap(piece);
        // The hand stops at the first placement and the tray is full again.
        EXPECT_FALSE(tutorial->IsHandMoving());
        EXPECT_FALSE(tutorial->handSprite->gameObject()->activeInHierarchy());
        EXPECT_EQ(tray->GetShapes().size(), 3u);
        Frames(kPhaseFrames);
        // One clearing move is one phase, however many lines it cleared.
        if (phase + 1 < phases)
        {
            EXPECT_EQ(tutorial->currentPhase, phase + 1);
        }
    }

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial"), 1);
    EXPECT_FALSE(manager->IsTutorialMode());
    EXPECT_FALSE(level->IsTutorialLoad());
    EXPECT_EQ(LevelPath(), "Misc/ClassicLevel");
    EXPECT_EQ(level->GetCurrentLevel()->path(), "Misc/ClassicLevel");
    EXPECT_FALSE(objects.game.board.tutorial->gameObject()->activeSelf());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_EQ(tray->GetShapes().size(), 3u) << "the Classic tray deals its own pieces";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    EXPECT_EQ(objects.game.board.classic->GetScore(), 0) << "the tutorial's points are not the game's";
}

// A player who does what the hand shows (press on the piece where the hand starts, let go where it stops)
// drops the piece into the gap, in every phase: the hand allows for the lift of a held piece.
TEST_F(TutorialTest, FollowingTheHandWithTheMouseFillsTheGapOfEveryPhase)
{
    OpenClassic();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const auto screen = [camera](const engine::Vector3& world)
    { return engine::RectTransformUtility::WorldToScreenPoint(camera, world); };
    const int phases = tutorial->PhaseCount();
    for (int phase = 0; phase < phases; ++phase)
    {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(tutorial->currentPhase, phase);
        const engine::Vector2 from = screen(tutorial->deckPosition);
        const engine::Vector2 to = screen(tutorial->centerPosition);
        engine::Input::PushMouseButton(0, true, from);
        Frames(1);
        for (int step = 1; step <= 10; ++step)
        {
            engine::Input::PushMouseMove(from + (to - from) * (static_cast<float>(step) / 10));
            Frames(1);
        }
        engine::Input::PushMouseButton(0, false, to);
        Frames(kPhaseFrames);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LevelPath(), "Misc/ClassicLevel");
}

// A phase short of pieces deals what it has: the hand starts from the piece there is (the middle slot is
// empty) and a placement deals the phase's first piece again, never a piece past the list's end.
TEST_F(TutorialTest, AShortPhaseDealsWhatItHasWithoutReadingPastTheQueue)
{
    auto settings = std::make_shared<TutorialSettings>();
    const auto shipped = Shipped();
    const auto dot = engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ShapeTemplate>("Shapes/Dot");
    settings->tutorialShapes = {dot};
    settings->tutorialLevels = {shipped->tutorialLevels[0]};
    tutorial->tutorialSettings = settings;
    OpenClassic();

    ASSERT_EQ(tray->GetShapes().size(), 1u);
    EXPECT_TRUE(tray->cellDecks[1]->IsEmpty());
    EXPECT_TRUE(tutorial->IsHandMoving()) << "the hand starts from the first slot's piece";
    Frames(10);
    const engine::Vector3 from = tray->cellDecks[0]->shape->GetActiveItems().front()->transform()->position();
    EXPECT_LT(glm::distance(tutorial->deckPosition, from), 200.0f);

    DropInGap(tray->GetShapes().front());
    EXPECT_EQ(tray->GetShapes().size(), 1u);
    EXPECT_EQ(tray->GetShapes().front()->GetAppliedTemplate(), dot);
    Frames(kPhaseFrames);
    EXPECT_EQ(completed, 1) << "the one phase was the last";
    EXPECT_EQ(LevelPath(), "Misc/ClassicLevel");
}

// A replayed tutorial leaves the saved Classic game alone (no phase restart deletes it, no pause saves over
// it), and the game resumes once the tutorial is over.
TEST_F(TutorialTest, AReplayedTutorialKeepsTheSavedGameAndResumesIt)
{
    engine::PlayerPrefs::SetInt("tutorial", 1);
    OpenClassic();
    ASSERT_FALSE(manager->IsTutorialMode());
    const auto kind =
        engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ItemTemplate>("Items/ItemTemplate 1");
    field->GetCell(7, 0)->FillCell(kind);
    objects.game.board.classic->SetScores(40, 40);
    scene->BroadcastApplicationPause(true);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    manager->MainMenu();
    Frames(5);

    manager->ReplayTutorial();
    Frames(40);
    ASSERT_TRUE(level->IsTutorialLoad());
    EXPECT_EQ(tutorial->currentPhase, 0);
    const int phases = tutorial->PhaseCount();
    for (int phase = 0; phase < phases; ++phase)
    {
        scene->BroadcastApplicationPause(true);
        DropInGap(MiddlePiece());
        Frames(kPhaseFrames);
        ASSERT_TRUE(engine::PlayerPrefs::HasKey("GameState_Classic")) << "phase " << phase;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LevelPath(), "Misc/ClassicLevel");
    EXPECT_EQ(objects.game.board.classic->GetScore(), 40);
    EXPECT_FALSE(field->GetCell(7, 0)->isEmpty());
    const auto saved = Tessel::Scripts::System::GameState::Load(EGameMode::Classic);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 40);
}
} // namespace
