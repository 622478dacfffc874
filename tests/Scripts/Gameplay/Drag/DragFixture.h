#pragma once
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "Scripts/System/GameManager.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/Scripts/Gameplay/Deck/DeckFixture.h"
#include <set>
#include <utility>

namespace DragTests
{
using namespace DeckTests;
using engine::Vector2;
using engine::Vector3;
using Gameplay::Cell;
using Gameplay::Item;
using Gameplay::ShapeDraggable;
using Gameplay::Managers::HighlightManager;
using RowColumn = std::pair<int, int>;
using CellSet = std::set<RowColumn>;

enum class Hand
{
    Mouse,
    Finger,
    Cursor
};

// The game board as a player meets it: a 1080 × 1920 screen, the camera canvas, the grid, the preview with
// its frames and the tray, status Playing. Pointers go through the engine's input snapshot.
class DragFixture : public DeckFixture
{
protected:
    static constexpr int kMouse = 0;

    void SetUp() override
    {
        DeckFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Install();
        WriteLayouts({kDot, kBar4, kSquare2, kColumn3});
        System::EventManager::SetGameStatus(Enums::EGameState::Playing);
    }
    void TearDown() override
    {
        scene.reset();
        DeckFixture::TearDown();
    }

    // The settings' pooling switch, as the game has it on.
    void MakeGameManager(bool enablePool = true)
    {
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<System::GameManager>();
        manager->GameSettings = std::make_shared<Settings::GameSettings>();
        manager->GameSettings->enablePool = enablePool;
    }

    // Laid out as the game screen lays it: the grid above, the tray below, the frames between them.
    void BuildGameBoard(int rows = 8, int columns = 8)
    {
        camera = GUI::GameCanvas::MainCamera(engine::Color::Black());
        root = GUI::GameCanvas::Canvas(camera, engine::Color::Black(), engine::Color::Black());
        engine::GameObject::CreateWith<engine::RectTransform>("FXPool", root);
        field = Gameplay::BoardPrefabs::BuildField(root, {1000, 1000});
        engine::RectTransform::Of(field)->SetAnchoredPosition({0, 110});
        factory = engine::GameObject::Create("ItemFactory", root)->AddComponent<ItemFactory>();
        factory->field.Reset(field);
        field->itemFactory.Reset(factory);
        engine::RectTransform* highlights = GUI::MenuWidgets::Fill("Highlights", root);
        preview = highlights->gameObject()->AddComponent<HighlightManager>();
        preview->outlineTemplate = &Gameplay::FX::Outline::OutlinePrefab();
        preview->uiRoot.Reset(highlights);
        tray = Gameplay::DeckPrefabs::BuildTray(root, {1000, 340}, field, factory);
        engine::RectTransform::Of(tray)->SetAnchoredPosition({0, -620});
        factory->cellDeck.Reset(tray);
        factory->LoadContent();
        cursor = engine::GameObject::Create("Cursor", root)->AddComponent<engine::VirtualMouseInput>();
        field->GenerateField(rows, columns);
        Frames(10, 0.02f); // layout, then the cells' hit areas
    }
    // Slot k gets a piece of `layout` (every slot when asked), grown to tray scale.
    void Deal(const std::vector<Layout>& layouts)
    {
        std::vector<std::shared_ptr<ShapeTemplate>> shapes;
        for (const Layout& layout : layouts)
            shapes.push_back(LoadLayout(layout.name));
        tray->FillCellDecksWithShapes(shapes);
        Frames(40);
    }

    ShapeDraggable* Dragger(int slot) const
    {
        Shape* piece = PieceIn(slot);
        return piece ? piece->gameObject()->GetComponent<ShapeDraggable>() : nullptr;
    }
    Vector2 Screen(const Vector3& world) const
    {
        return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    }
    Vector2 CellScreen(int row, int column) const
    {
        return Screen(field->GetCell(row, column)->transform()->position());
    }
    Vector2 PieceScreen(int slot) const { return Screen(PieceIn(slot)->transform()->position()); }
    Vector2 FirstBlockScreen(const Shape* piece) const
    {
        return Screen(piece->GetActiveItems().front()->transform()->position());
    }

    // --- the player's hands: a mouse, a finger or the gamepad cursor --------------------------------------
    static constexpr int kFinger = 7;

    // Gets the device ready (a touch screen, a connected pad).
    void Ready(Hand hand)
    {
        if (hand == Hand::Finger) engine::Input::SetTouchSupported(true);
        if (hand == Hand::Cursor)
        {
            engine::Input::PushGamepadConnected(true);
            Frames(1);
        }
    }
    void Down(Hand hand, Vector2 p)
    {
        switch (hand)
        {
        case Hand::Mouse:
            engine::Input::PushMouseButton(0, true, p);
            break;
        case Hand::Finger:
            engine::Input::PushTouch(kFinger, engine::TouchPhase::Began, p);
            break;
        case Hand::Cursor:
            engine::Input::virtualMouse().SetPosition(p);
            engine::Input::PushGamepadButton(true);
            break;
        }
        Frames(1);
    }
    void Move(Hand hand, Vector2 p)
    {
        switch (hand)
        {
        case Hand::Mouse:
            engine::Input::PushMouseMove(p);
            break;
        case Hand::Finger:
            engine::Input::PushTouch(kFinger, engine::TouchPhase::Moved, p);
            break;
        case Hand::Cursor:
            engine::Input::virtualMouse().SetPosition(p);
            break;
        }
        Frames(1);
    }
    void Up(Hand hand, Vector2 p)
    {
        switch (hand)
        {
        case Hand::Mouse:
            engine::Input::PushMouseButton(0, false, p);
            break;
        case Hand::Finger:
            engine::Input::PushTouch(kFinger, engine::TouchPhase::Ended, p);
            break;
        case Hand::Cursor:
            engine::Input::virtualMouse().SetPosition(p);
            engine::Input::PushGamepadButton(false);
            break;
        }
        Frames(1);
    }

    // One finger step of finger `id`.
    void Touch(int id, engine::TouchPhase phase, Vector2 p)
    {
        engine::Input::PushTouch(id, phase, p);
        Frames(1);
    }

    // Moves the held piece until its first block is over cell (row, column), correcting by eye as a player
    // would. Answers the pointer's final position.
    Vector2 Onto(Hand hand, const Shape* piece, Vector2 pointer, int row, int column)
    {
        Move(hand, pointer);
        for (int k = 0; k < 2; ++k)
        {
            pointer += CellScreen(row, column) - FirstBlockScreen(piece);
            Move(hand, pointer);
        }
        return pointer;
    }

    // Fills every cell of the grid except `free`, in the base kind.
    void FillAllExcept(const CellSet& free)
    {
        for (int i = 0; i < field->Rows(); ++i)
            for (int j = 0; j < field->Columns(); ++j)
                if (!free.count({i, j})) field->GetCell(i, j)->FillCell(factory->items.front());
    }
    CellSet BusyCells() const
    {
        CellSet out;
        for (int i = 0; i < field->Rows(); ++i)
            for (int j = 0; j < field->Columns(); ++j)
                if (field->GetCell(i, j)->busy) out.insert({i, j});
        return out;
    }
    RowColumn PlaceOf(const Cell* cell) const
    {
        for (int i = 0; i < field->Rows(); ++i)
            for (int j = 0; j < field->Columns(); ++j)
                if (field->GetCell(i, j) == cell) return {i, j};
        return {-1, -1};
    }
    CellSet PreviewCells() const
    {
        CellSet out;
        for (const auto& [cell, item] : preview->GetHighlightedCells())
            out.insert(PlaceOf(cell));
        return out;
    }

    engine::Camera* camera = nullptr;
    HighlightManager* preview = nullptr;
    engine::VirtualMouseInput* cursor = nullptr;
};
} // namespace DragTests
