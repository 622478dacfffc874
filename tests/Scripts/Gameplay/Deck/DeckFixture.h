/*
 * Sets up what the deck tests share: temporary content written as JSON, a scene, and a board with
 * field, item factory and tray wired to one another. A test first writes the layouts it needs,
 * then builds the board, and only then fills cells, takes pieces or raises placements. The base
 * set-up must come first because content is written through it, and the board needs the active
 * scene. Time moves only when a test steps frames, and random draws start from a fixed seed.
 */
#pragma once
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/System/EventManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/TempContent.h"
#include <memory>
#include <string>
#include <vector>

namespace DeckTests
{
using namespace Tessel::Scripts;
using Gameplay::CellDeck;
using Gameplay::ItemFactory;
using Gameplay::Shape;
using Gameplay::ShapeSpawnInputs;
using Gameplay::Managers::CellDeckManager;
using Gameplay::Managers::FieldManager;
using LevelsData::ShapeTemplate;

// A layout drawn as five rows of '#' (block) and '.' (none).
struct Layout
{
    std::string name;
    // Read as rows[y][x] for five rows of five characters with no bounds check, so a smaller
    // drawing would be read past its end.
    std::vector<std::string> rows;
    // Relative weight in the random draw; 0 keeps a layout out of the weighted draw.
    float chance = 1;
    // Classic or timed score from which the layout is offered.
    int score = 0;
    // Adventure level from which the layout is offered.
    int level = 1;
};

inline const Layout kDot{"Dot", {"#....", ".....", ".....", ".....", "....."}};
inline const Layout kBar4{"Bar4", {"####.", ".....", ".....", ".....", "....."}};
inline const Layout kSquare2{"Square2", {"##...", "##...", ".....", ".....", "....."}};
inline const Layout kColumn3{"Column3", {"#....", "#....", "#....", ".....", "....."}};

// A throw-away content folder with four item kinds and the layouts a test asks for, a fresh scene with a
// field, an item factory and the tray of three slots, and every piece-rule input back to unset.
class DeckFixture : public TempContent
{
protected:
    void SetUp() override
    {
        TempContent::SetUp();
        engine::Log::SetConsoleEnabled(false);
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetActive(scene.get());
        // Classic by default, so a layout's score gate applies and its level gate does not, unless
        // a test sets another mode.
        ShapeSpawnInputs::Current().gameMode = [] { return Enums::EGameMode::Classic; };
        // A fixed seed makes the random deals repeat from run to run.
        engine::Random::InitState(20240601);
        for (int k = 0; k < 4; ++k)
            Write("Items/ItemTemplate " + std::to_string(k),
                  R"({"topColor": "#FF8C8FFF", "backgroundColor": "#8C3234FF", "customItemTemplate": ""})");
    }
    void TearDown() override
    {
        // The scene goes before the content folder, so its objects are gone by the time the base
        // class cleans up.
        scene.reset();
        TempContent::TearDown();
    }

    void WriteLayout(const Layout& layout)
    {
        std::string rows;
        for (size_t y = 0; y < 5; ++y)
        {
            std::string cells;
            // A comma goes before each cell but the first, which keeps the JSON array valid. The
            // row "##..." becomes true,true,false,false,false.
            for (size_t x = 0; x < 5; ++x)
                cells += std::string(x ? "," : "") + (layout.rows[y][x] == '#' ? "true" : "false");
            rows += std::string(y ? "," : "") + R"({"cells": [)" + cells + "]}";
        }
        Write("Shapes/" + layout.name, R"({"rows": [)" + rows + R"(], "chanceForSpawn": )" +
                                           std::to_string(layout.chance) + R"(, "scoreForSpawn": )" +
                                           std::to_string(layout.score) + R"(, "spawnFromLevel": )" +
                                           std::to_string(layout.level) + "}");
    }
    void WriteLayouts(const std::vector<Layout>& layouts)
    {
        for (const Layout& layout : layouts)
            WriteLayout(layout);
    }
    std::shared_ptr<ShapeTemplate> LoadLayout(const std::string& name)
    {
        return engine::AssetDatabase::Load<ShapeTemplate>("Shapes/" + name);
    }

    // The board: a canvas-like root with the pool parent, an 8 × 8 field, the factory and the tray.
    void BuildBoard(int rows = 8, int columns = 8)
    {
        root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        engine::RectTransform::Of(root)->SetSizeDelta({1080, 1920});
        engine::GameObject::CreateWith<engine::RectTransform>("FXPool", root);
        field = Gameplay::BoardPrefabs::BuildField(root, {1000, 1000});
        factory = engine::GameObject::Create("ItemFactory", root)->AddComponent<ItemFactory>();
        factory->field.Reset(field);
        // Field, factory and tray refer to one another, so the order counts: the tray is given the
        // other two, and the factory gets its link back to the tray afterwards.
        tray = Gameplay::DeckPrefabs::BuildTray(root, {1080, 360}, field, factory);
        factory->cellDeck.Reset(tray);
        field->GenerateField(rows, columns);
        Frames(1);
    }
    // Fills every cell except those listed as (row, column).
    void FillAllBut(const std::vector<std::pair<int, int>>& free)
    {
        // Only adds blocks. A listed cell that is already filled stays filled, so the list
        // describes the free cells only if they were free before.
        for (int i = 0; i < field->Rows(); ++i)
            for (int j = 0; j < field->Columns(); ++j)
            {
                bool keep = false;
                for (auto [r, c] : free)
                    keep = keep || (r == i && c == j);
                if (!keep) field->GetCell(i, j)->FillCell(factory->GetColor());
            }
    }
    // Expects k from 0 to 2; the index is not checked.
    CellDeck* Slot(int k) const { return tray->cellDecks[static_cast<size_t>(k)].Get(); }
    // Null when the slot is empty.
    Shape* PieceIn(int k) const { return Slot(k)->shape.Get(); }
    // A live piece object from the tray's pool.
    Shape* TakePiece() const
    {
        // The piece is not put in a slot, so the tray does not count it among its shapes.
        engine::GameObject* object = tray->TakeShapeObject();
        return object ? object->GetComponent<Shape>() : nullptr;
    }
    void Place(Shape* shape)
    {
        // Announces a placement without touching the field: its cells stay as they were.
        System::EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced).Invoke(shape);
    }
    // Sixty frames make one second at the default step.
    void Frames(int n, float dt = 1.0f / 60.0f) { engine::FrameLoop::Instance().StepFrames(n, dt); }

    // Owns the scene. The raw pointers below own nothing and must not be used after the scene is
    // reset.
    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* root = nullptr;
    FieldManager* field = nullptr;
    ItemFactory* factory = nullptr;
    CellDeckManager* tray = nullptr;
};
} // namespace DeckTests
