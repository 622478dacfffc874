#pragma once
// The shipped scene with today's bonus taken, a game opened by the scene loader, and helpers that put blocks
// on the grid and raise a placement as a drop would.
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/ClassicModeHandler.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/TimedModeHandler.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Popups/FailedClassic.h"
#include "Scripts/Popups/MenuManager.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <vector>

class LevelFixture : public BuiltFlowFixture
{
protected:
    using LevelManager = Tessel::Scripts::Gameplay::Managers::LevelManager;
    using FieldManager = Tessel::Scripts::Gameplay::Managers::FieldManager;
    using CellDeckManager = Tessel::Scripts::Gameplay::Managers::CellDeckManager;
    using EGameState = Tessel::Scripts::Enums::EGameState;
    using EventManager = Tessel::Scripts::System::EventManager;

    // Long enough for a clearing move's texts and loss check to be over.
    static constexpr int kMoveFrames = 90;

    LevelManager* level = nullptr;
    FieldManager* field = nullptr;
    CellDeckManager* tray = nullptr;
    std::vector<int> scored;
    std::vector<EGameState> statuses;
    int losses = 0;

    void SetUp() override
    {
        BuiltFlowFixture::SetUp();
        engine::PlayerPrefs::SetInt("tutorial", 1);
        level = objects.game.board.levelManager;
        field = objects.game.board.field;
        tray = objects.game.board.tray;
        level->OnScored.Add(Callback<int>(this, "scored", [this](int points) { scored.push_back(points); }));
        level->OnLose.Add(Callback<>(this, "lost", [this] { ++losses; }));
        EventManager::OnGameStateChanged.Add(
            Callback<EGameState>(this, "status", [this](EGameState s) { statuses.push_back(s); }));
    }

    void TearDown() override
    {
        EventManager::OnGameStateChanged.Remove(Callback<EGameState>(this, "status", {}));
        BuiltFlowFixture::TearDown();
    }

    template <class... A> using Callback = Tessel::Scripts::System::Callback<A...>;

    // Opens Classic and waits for play to start.
    void OpenClassic()
    {
        loader->StartGameSceneClassic();
        Frames(40);
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
    }

    static std::shared_ptr<Tessel::Scripts::LevelsData::ItemTemplate> Kind()
    {
        return engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ItemTemplate>("Items/ItemTemplate 1");
    }

    void Put(int row, int column) { field->GetCell(row, column)->FillCell(Kind()); }
    void PutRow(int row, int skipColumn = -1)
    {
        for (int c = 0; c < field->Columns(); ++c)
            if (c != skipColumn) Put(row, c);
    }
    void PutColumn(int column, int skipRow = -1)
    {
        for (int r = 0; r < field->Rows(); ++r)
            if (r != skipRow) Put(r, column);
    }

    // A placement: the blocks are on the grid, then the piece's drop is announced.
    void Placed(int frames = kMoveFrames)
    {
        EventManager::GetEvent<Tessel::Scripts::Gameplay::Shape*>(
            Tessel::Scripts::Enums::EGameEvent::ShapePlaced)
            .Invoke(nullptr);
        Frames(frames);
    }

    int Filled() const
    {
        int n = 0;
        for (const auto& row : field->GetAllCells())
            for (const auto& cell : row)
                n += cell && !cell->isEmpty();
        return n;
    }

    // Every cell filled except the diagonal: no line is full, and no piece wider than one block fits.
    void FillAllButDiagonal()
    {
        for (int r = 0; r < field->Rows(); ++r)
            for (int c = 0; c < field->Columns(); ++c)
                if (r != c) Put(r, c);
    }

    // A Classic game whose three 3 × 3 squares have room in one place only: rows 5-7, columns 0-2.
    void OpenWithRoomForOneSquare()
    {
        OpenClassic();
        TrayOfSquares();
        FillAllButDiagonal();
        for (int r = 5; r < 8; ++r)
            for (int c = 0; c < 3; ++c)
                field->GetCell(r, c)->DestroyCell();
    }

    // Three 3 × 3 squares in the tray.
    void TrayOfSquares()
    {
        auto square =
            engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::ShapeTemplate>("Shapes/Square3");
        tray->FillCellDecksWithShapes({square, square, square});
    }

    int Count(EGameState s) const
    {
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), s));
    }
};
