// One drag frame with the placement preview up on a full 10 × 10 board: a 2 × 2 square held over the only
// free 2 × 2 hole, so the preview shows the drop and repaints and frames every row and column (20 lines, the
// most a preview can ever show). Measured as the drag step alone (held over the same cells as the frame
// before, and reaching new cells: the preview built again) and as a whole frame (input, update, layout,
// draw list) with the mouse held and moving.
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "bench/ShippedScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using namespace Tessel::Scripts;
using engine::Vector2;

constexpr float kDt = 1.0f / 60.0f;

// Brings the game to the middle of a drag and leaves it there: it builds the board and tray, fills
// the board around one hole, presses the mouse on a piece and steers it over the hole. The button
// is never released, so the drag lasts as long as the object, and benchmarks can go on from
// `pointer`, the last mouse position in screen coordinates.
struct HeldPiece
{
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::Camera* camera = nullptr;
    Gameplay::Managers::FieldManager* field = nullptr;
    Gameplay::Managers::HighlightManager* preview = nullptr;
    Gameplay::ShapeDraggable* dragger = nullptr;
    Vector2 pointer{0, 0};

    HeldPiece()
    {
        ShippedScene::StartEngine(*scene);
        LevelsData::ContentTypes::Register();
        engine::Random::InitState(7);
        engine::PlayerPrefs::OpenInMemory();
        // The status is static rather than part of the scene, so it is set before anything is
        // built and reset in the destructor.
        System::EventManager::SetGameStatus(Enums::EGameState::Playing);
        Gameplay::ItemFactory* factory = nullptr;
        Gameplay::Managers::CellDeckManager* tray = nullptr;
        {
            // The scope spans the whole construction, so the links between field, factory, tray
            // and preview are all set, and the grid generated, by the time it closes.
            engine::ConstructionScope scope;
            auto* manager = engine::GameObject::Create("GameManager")->AddComponent<System::GameManager>();
            manager->GameSettings = std::make_shared<Settings::GameSettings>();
            manager->GameSettings->enablePool = true;

            camera = GUI::GameCanvas::MainCamera(engine::Color::Black());
            engine::GameObject* root =
                GUI::GameCanvas::Canvas(camera, engine::Color::Black(), engine::Color::Black());
            engine::GameObject::CreateWith<engine::RectTransform>("FXPool", root);
            field = Gameplay::BoardPrefabs::BuildField(root, {1000, 1000});
            engine::RectTransform::Of(field)->SetAnchoredPosition({0, 110});
            factory = engine::GameObject::Create("ItemFactory", root)->AddComponent<Gameplay::ItemFactory>();
            factory->field.Reset(field);
            engine::RectTransform* highlights = GUI::MenuWidgets::Fill("Highlights", root);
            preview = highlights->gameObject()->AddComponent<Gameplay::Managers::HighlightManager>();
            preview->outlineTemplate = &Gameplay::FX::Outline::OutlinePrefab();
            preview->uiRoot.Reset(highlights);
            tray = Gameplay::DeckPrefabs::BuildTray(root, {1000, 340}, field, factory);
            engine::RectTransform::Of(tray)->SetAnchoredPosition({0, -620});
            // Closes the circle between the two: the tray was built with the factory, and only now
            // can the factory be given the tray.
            factory->cellDeck.Reset(tray);
            factory->LoadContent();
            field->GenerateField(10, 10);
        }
        // Settle the layout and the cells' hit areas.
        engine::FrameLoop::Instance().StepFrames(10, 0.02f);
        const auto square = engine::AssetDatabase::Load<LevelsData::ShapeTemplate>("Shapes/Square2");
        // All three slots get the same square, so it does not matter which of them the front shape
        // comes from.
        tray->FillCellDecksWithShapes({square, square, square});
        // 40 frames, about 0.67 s, pass before the piece's position is read, so that the grab does
        // not aim at a piece still being laid out.
        engine::FrameLoop::Instance().StepFrames(40, kDt);
        // A cell is skipped only when both its row and its column are 4 or 5: (4, 7) is filled,
        // (4, 5) is not. That fills 96 cells and leaves the 2 × 2 hole. CheckLines is not called
        // here, so the full rows and columns stay.
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                if (Gameplay::Cell* cell = field->GetCell(i, j);
                    cell && ((i != 4 && i != 5) || (j != 4 && j != 5)))
                    cell->FillCell(factory->GetOneColor());
        Gameplay::Shape* piece = tray->GetShapes().front();
        dragger = piece->gameObject()->GetComponent<Gameplay::ShapeDraggable>();

        // Grab the piece and bring its first block over cell (4, 4), correcting as a player would.
        auto screen = [this](const engine::Vector3& w)
        { return engine::RectTransformUtility::WorldToScreenPoint(camera, w); };
        pointer = screen(piece->transform()->position());
        // Input is only queued here; the frame stepped after it is what lets the piece see the
        // press. The same pairing of push and step follows for each move.
        engine::Input::PushMouseButton(0, true, pointer);
        engine::FrameLoop::Instance().Step(kDt);
        // A first large move gets the drag under way, so that the corrections below measure a
        // piece that is already following the pointer.
        pointer += Vector2{0, 300};
        // The block need not sit under the pointer or follow it one to one, so the aim is found by
        // feedback rather than computed. Repeating it shrinks whatever error the previous round
        // left.
        for (int k = 0; k < 3; ++k)
        {
            engine::Input::PushMouseMove(pointer);
            engine::FrameLoop::Instance().Step(kDt);
            // Adds the gap between the target cell and the piece's first block, both in screen
            // coordinates: with the cell at x = 500 and the block at x = 470, the pointer moves 30
            // to the right.
            pointer += screen(field->GetCell(4, 4)->transform()->position()) -
                       screen(piece->GetActiveItems().front()->transform()->position());
        }
        // The last round changed the pointer after its step, so one more move and frame are needed
        // to apply that correction.
        engine::Input::PushMouseMove(pointer);
        engine::FrameLoop::Instance().Step(kDt);
    }
    ~HeldPiece()
    {
        // The scene goes first, while the services its objects use are still up. Resetting the
        // input then drops the held button, which would otherwise carry over into the next
        // HeldPiece.
        scene.reset();
        engine::Input::Reset();
        engine::FrameLoop::Instance().Reset();
        engine::PlayerPrefs::Close();
        System::EventManager::Reset();
    }
};

// Called before and after each timed loop. The square covers 4 cells, and 10 rows plus 10 columns
// make 20 lines; any other count means the wrong thing was measured. A failure before the loop
// keeps it from running, and one after it marks the result as an error.
void Check(benchmark::State& state, const HeldPiece& held)
{
    if (held.preview->highlightedCells.size() != 4 || held.preview->highlightedFillCells.size() != 20)
        state.SkipWithError(("the held piece shows no preview of every line: " +
                             std::to_string(held.preview->highlightedCells.size()) + " cells, " +
                             std::to_string(held.preview->highlightedFillCells.size()) + " lines, dragging " +
                             std::to_string(held.dragger->IsDragging()))
                                .c_str());
}

void BM_DragStepWithPreview(benchmark::State& state)
{
    HeldPiece held;
    Check(state, held);
    // The pointer does not change and no frame is stepped, so this is the drag handler alone, over
    // the cells it already previews.
    for (auto _ : state)
        held.dragger->HandleDrag(held.pointer);
    Check(state, held);
}
BENCHMARK(BM_DragStepWithPreview);

// The frame on which the piece reaches new cells: the whole preview is built again.
void BM_DragStepRebuildingPreview(benchmark::State& state)
{
    HeldPiece held;
    Check(state, held);
    for (auto _ : state)
    {
        // Dropping the highlights makes the next drag step build them again without moving the
        // piece. The clearing is timed too. HandleDrag comes last, so the preview is up again for
        // the closing Check.
        held.preview->ClearAllHighlights();
        held.dragger->HandleDrag(held.pointer);
    }
    Check(state, held);
}
BENCHMARK(BM_DragStepRebuildingPreview);

void BM_DragFrameWithPreview(benchmark::State& state)
{
    HeldPiece held;
    Check(state, held);
    float wobble = 0.5f;
    for (auto _ : state)
    {
        wobble = -wobble; // the mouse keeps moving, within the same cells
        // The offset is taken from the fixed pointer, not added up: x alternates between -0.5 and
        // +0.5 around it, so each frame sees a real move of one pixel and the piece never drifts
        // off its cells.
        engine::Input::PushMouseMove(held.pointer + Vector2{wobble, 0});
        engine::FrameLoop::Instance().Step(kDt);
    }
    Check(state, held);
}
BENCHMARK(BM_DragFrameWithPreview);
} // namespace
BENCHMARK_MAIN();
