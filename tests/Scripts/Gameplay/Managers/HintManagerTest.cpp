// The hint on the shipped game screen: it shows, with the placement preview, a drop that fits, the only one
// when there is only one; it charges its price only when it shows one and the player can pay.
#include "Scripts/Gameplay/Managers/HintManager.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/Scene.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <nlohmann/json.hpp>
#include <set>

using namespace Tessel::Scripts;
using Gameplay::Managers::HighlightManager;
using Gameplay::Managers::HintManager;

namespace
{
class HintManagerTest : public LevelFixture
{
protected:
    HintManager* Hint() const { return engine::FindObjectOfType<HintManager>(); }
    HighlightManager* Preview() const { return engine::FindObjectOfType<HighlightManager>(); }

    // The squares the preview shows, as (row, column).
    std::set<std::pair<int, int>> Shown() const
    {
        std::set<std::pair<int, int>> out;
        for (const auto& [cell, item] : Preview()->GetHighlightedCells())
            for (int r = 0; r < field->Rows(); ++r)
                for (int c = 0; c < field->Columns(); ++c)
                    if (field->GetCell(r, c) == cell) out.insert({r, c});
        return out;
    }

    void SetPrice(int price) { System::GameManager::instance()->GameSettings->hintPrice = price; }
    Data::ResourceObject* Coins() const { return Data::ResourceManager::Find("Coins"); }
};
} // namespace

TEST_F(HintManagerTest, TheHintPreviewsTheOnlyDropThatFitsWithoutPlacingIt)
{
    OpenWithRoomForOneSquare();
    Frames(30);
    ASSERT_NE(Hint(), nullptr);
    const auto hint = Hint()->FindHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->row, 5);
    EXPECT_EQ(hint->column, 0);

    ASSERT_TRUE(Hint()->ShowHint());
    std::set<std::pair<int, int>> room;
    for (int r = 5; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            room.insert({r, c});
    EXPECT_EQ(Shown(), room);
    Frames(1);
    nlohmann::json state;
    Hint()->DumpState(state);
    EXPECT_EQ(state["hintShown"], true);
    EXPECT_EQ(state["hint"]["row"], 5);
    EXPECT_EQ(state["hintsUsed"], 1);
    EXPECT_EQ(state["hintPrice"], 0);

    // Nothing was placed: the cells under the preview stay free.
    EXPECT_TRUE(field->GetCell(5, 0)->isEmpty());
    Preview()->ClearAllHighlights();
    Frames(1);
    state = {};
    Hint()->DumpState(state);
    EXPECT_EQ(state["hintShown"], false);
}

TEST_F(HintManagerTest, AHintCostsItsPriceOnlyWhenShownAndPaidFor)
{
    OpenClassic();
    ASSERT_NE(Coins(), nullptr);
    struct Case
    {
        const char* name;
        int price, coins;
        bool shown;
        int coinsAfter;
    } cases[] = {
        {"free", 0, 3, true, 3},
        {"paid", 5, 12, true, 7},
        {"too dear", 5, 4, false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetPrice(c.price);
        Coins()->Set(c.coins);
        Preview()->ClearAllHighlights();
        EXPECT_EQ(Hint()->ShowHint(), c.shown);
        EXPECT_EQ(Coins()->GetValue(), c.coinsAfter);
        EXPECT_EQ(!Shown().empty(), c.shown);
    }

    // A full board has no drop to show, and the player pays nothing for that.
    SetPrice(5);
    Coins()->Set(10);
    Preview()->ClearAllHighlights();
    TrayOfSquares();
    FillAllButDiagonal();
    EXPECT_FALSE(Hint()->ShowHint());
    EXPECT_EQ(Coins()->GetValue(), 10);
    SetPrice(0);
}
