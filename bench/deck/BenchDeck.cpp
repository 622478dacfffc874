// The tray's costs on the shipped layouts and an 8 × 8 grid half filled: the fitting draw (one layout
// application and one fit test per layout), a whole refill after a placement, and one frame of the per-slot
// fit-driven opacity.
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
using namespace Tessel::Scripts;

// Builds the real field, factory and tray under one canvas, with fixed spawn inputs and a
// half-filled grid, so that each benchmark starts from the same position. It changes process-wide
// state (loop, active scene, spawn inputs, preferences), which the destructor puts back; only one
// Board should be alive at a time.
struct Board
{
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Gameplay::Managers::FieldManager* field = nullptr;
    Gameplay::ItemFactory* factory = nullptr;
    Gameplay::Managers::CellDeckManager* tray = nullptr;

    Board()
    {
        engine::Log::SetConsoleEnabled(false);
        engine::FrameLoop::Instance().Reset();
        engine::Scene::SetActive(scene.get());
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        LevelsData::ContentTypes::Register();
        // The mode and score are read through these replaceable functions; fixed answers keep the
        // choice of shapes from depending on a real game's progress. They are global and outlive
        // the scene unless reset.
        Gameplay::ShapeSpawnInputs::Current().gameMode = [] { return Enums::EGameMode::Classic; };
        Gameplay::ShapeSpawnInputs::Current().classicScore = [] { return 100000; };
        // A fixed seed gives every Board the same sequence of draws, so runs can be compared.
        engine::Random::InitState(7);
        engine::PlayerPrefs::OpenInMemory();
        {
            // As in the game: a game manager whose settings switch pooling on.
            engine::ConstructionScope scope;
            auto* manager = engine::GameObject::Create("GameManager")->AddComponent<System::GameManager>();
            // The settings are attached inside the scope, so the manager already has them when the
            // scope closes.
            manager->GameSettings = std::make_shared<Settings::GameSettings>();
            manager->GameSettings->enablePool = true;
        }
        System::GameManager::instance()->isTutorialMode = false;
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        engine::GameObject::CreateWith<engine::RectTransform>("FXPool", root);
        field = Gameplay::BoardPrefabs::BuildField(root, {1000, 1000});
        factory = engine::GameObject::Create("ItemFactory", root)->AddComponent<Gameplay::ItemFactory>();
        // The factory and the tray refer to each other. The tray's builder takes the factory, so
        // the factory must exist first and gets its own link to the tray only after BuildTray
        // returns.
        factory->field.Reset(field);
        tray = Gameplay::DeckPrefabs::BuildTray(root, {1000, 340}, field, factory);
        factory->cellDeck.Reset(tray);
        // The cells must exist before the loop below can fill them. That loop works on blocks: (0,
        // 0) and (1, 1) give 0 + 0 and are filled, (0, 2) gives 0 + 1 and stays empty, so 32 of
        // the 64 cells end up filled.
        field->GenerateField(8, 8);
        // Every other 2 × 2 block filled: small pieces fit, long ones mostly do not.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                if (((i / 2) + (j / 2)) % 2 == 0) field->GetCell(i, j)->FillCell(factory->GetColor());
        engine::FrameLoop::Instance().Step(1.0f / 60.0f);
    }
    ~Board()
    {
        Gameplay::ShapeSpawnInputs::Reset();
        // The scene is destroyed before the loop is reset and the preferences are closed, so its
        // components still have both while they go.
        scene.reset();
        engine::FrameLoop::Instance().Reset();
        engine::PlayerPrefs::Close();
    }
};

void BM_CreateRandomShapeFits(benchmark::State& state)
{
    Board board;
    // One piece is taken before timing and reused by every iteration, so the figure holds the draw
    // and its fit tests but not the cost of getting a piece.
    engine::GameObject* piece = board.tray->TakeShapeObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.factory->CreateRandomShapeFits(piece, nullptr));
    // Reported so that the time can be read per layout as well as per draw.
    state.counters["layouts"] = static_cast<double>(board.factory->shapes.size());
}
BENCHMARK(BM_CreateRandomShapeFits)->Unit(benchmark::kMicrosecond);

void BM_RefillAfterPlacement(benchmark::State& state)
{
    Board board;
    for (auto _ : state)
    {
        // The tray is emptied first so that the fill has slots to refill; both calls are inside
        // the timed part.
        board.tray->ClearCellDecks();
        board.tray->FillCellDecks(nullptr);
        // The frame is needed between refills but is not part of a refill's cost, so the clock
        // stops around it.
        state.PauseTiming();
        engine::FrameLoop::Instance().Step(1.0f / 60.0f); // lets returned pieces go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefillAfterPlacement)->Unit(benchmark::kMicrosecond);

void BM_TrayOpacityFrame(benchmark::State& state)
{
    Board board;
    // Filled once, outside the loop. Neither the field nor the tray changes afterwards, so every
    // iteration repeats the same fit tests and writes the same opacities.
    board.tray->FillCellDecks(nullptr);
    for (auto _ : state)
        for (Gameplay::Shape* shape : board.tray->GetShapes())
            Gameplay::CellDeck::SetShapeTransparency(shape, board.field->CanPlaceShape(*shape)
                                                                ? Gameplay::CellDeck::kFitAlpha
                                                                : Gameplay::CellDeck::kNoFitAlpha);
}
BENCHMARK(BM_TrayOpacityFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
