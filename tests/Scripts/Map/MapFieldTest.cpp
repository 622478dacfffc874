// The tiled map: the page of the current level with its cells locked, unlocked or current, the Play button,
// replaying a won level from its cell, and the settings' row and page sizes.
#include "Scripts/Map/MapField.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Map/MapTypeManager.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/automation/SceneDump.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/Scripts/Map/MapFixture.h"

using namespace Tessel::Scripts;
using Map::MapField;
using State = Map::MapField::CellState;

namespace
{
class MapFieldTest : public MapFixture
{
protected:
    MapField* Field() const { return engine::FindObjectOfType<MapField>(true); }
    Gameplay::Cell* CellOf(int level) const
    {
        for (const auto& ref : Field()->cells)
            if (Gameplay::Cell* cell = ref.Get();
                cell && cell->gameObject()->name() == "Level_" + std::to_string(level))
                return cell;
        return nullptr;
    }
    std::vector<State> States() const
    {
        std::vector<State> out;
        for (int n = Field()->FirstLevel(); n < Field()->FirstLevel() + Field()->CellCount(); ++n)
            out.push_back(Field()->StateOf(n));
        return out;
    }
};

struct PageCase
{
    int level;
    int firstLevel;
    int cells;
    int current; // 0: none
    const char* stage;
};

class MapFieldPageTest : public MapFieldTest, public ::testing::WithParamInterface<PageCase>
{
};
} // namespace

// The shipped settings give 4 × 5 pages over 60 levels.
TEST_P(MapFieldPageTest, ShowsThePageOfTheCurrentLevelWithEachCellsState)
{
    const PageCase c = GetParam();
    OpenMap(Enums::EMapType::Tiled, c.level);
    MapField* field = Field();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->PageSize(), 20);
    EXPECT_EQ(field->FirstLevel(), c.firstLevel);
    ASSERT_EQ(field->CellCount(), c.cells);
    ASSERT_EQ(field->cells.size(), static_cast<size_t>(c.cells));
    for (int k = 0; k < c.cells; ++k)
    {
        const int n = c.firstLevel + k;
        const State expected =
            n == c.current ? State::Current : (n < c.level ? State::Unlocked : State::Locked);
        EXPECT_EQ(field->StateOf(n), expected) << "level " << n;
        Gameplay::Cell* cell = field->cells[static_cast<size_t>(k)].Get();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->gameObject()->name(), "Level_" + std::to_string(n));
        // Won and current levels are painted, locked ones stay empty; only the current one wears the star.
        EXPECT_EQ(cell->busy, expected != State::Locked) << "level " << n;
        engine::Transform* star = cell->transform()->Find("Item/star");
        ASSERT_TRUE(star);
        EXPECT_EQ(star->gameObject()->activeSelf(), expected == State::Current) << "level " << n;
        EXPECT_EQ(cell->gameObject()->GetComponentInChildren<engine::Text>()->text(), std::to_string(n));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("stage", ""), c.stage);
    engine::Transform* page = mapGroup->transform()->Find("Tiled/Frame/Page/Label");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->gameObject()->GetComponent<engine::Text>()->text(), std::string("Page ") + c.stage);
}

INSTANTIATE_TEST_SUITE_P(Levels, MapFieldPageTest,
                         ::testing::Values(PageCase{1, 1, 20, 1, "1"}, PageCase{7, 1, 20, 7, "1"},
                                           PageCase{21, 21, 20, 21, "2"},
                                           // Every level won: the last page, all of it unlocked.
                                           PageCase{61, 41, 20, 0, "3"}, PageCase{400, 41, 20, 0, "3"}));

TEST_F(MapFieldTest, PlayStartsTheCurrentLevelAndAfterTheLastOneTheLastLevel)
{
    for (const auto& [level, expected] :
         std::vector<std::pair<int, std::string>>{{4, "Levels/Level_4"}, {61, "Levels/Level_60"}})
    {
        SCOPED_TRACE(level);
        OpenMap(Enums::EMapType::Tiled, level);
        Field()->levelButton->Click();
        Frames(2);
        EXPECT_EQ(CurrentScreen(), "Game");
        EXPECT_EQ(LevelPath(), expected) << "never an empty game";
        LeaveMap();
    }
}

TEST_F(MapFieldTest, AWonCellReplaysItsLevelAndALockedOneDoesNothing)
{
    OpenMap(Enums::EMapType::Tiled, 5);
    CellOf(9)->GetComponent<GUI::CustomButton>()->Click();
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "Map");
    CellOf(3)->GetComponent<GUI::CustomButton>()->Click();
    Frames(2);
    EXPECT_EQ(CurrentScreen(), "Game");
    EXPECT_EQ(LevelPath(), "Levels/Level_3");
    EXPECT_EQ(System::GameDataManager::GetLevelNum(), 5) << "replaying keeps the progress";
}

// Every visit connects the buttons again: the old connections must go, or one press would start the level
// once per visit.
TEST_F(MapFieldTest, ButtonsKeepOneConnectionOverManyVisits)
{
    for (int visit = 0; visit < 4; ++visit)
    {
        OpenMap(Enums::EMapType::Tiled, 2);
        LeaveMap();
    }
    OpenMap(Enums::EMapType::Tiled, 2);
    EXPECT_EQ(Field()->levelButton->onClick.size(), 1u);
    EXPECT_EQ(Field()->backButton->onClick.size(), 1u);
    EXPECT_EQ(Field()->cells.size(), 20u) << "the old page is gone";
    EXPECT_EQ(Field()->transform()->childCount(), 5);
}

TEST_F(MapFieldTest, RowsTakeTheirMarginsAndASizeOfZeroCountsAsOne)
{
    OpenMap(Enums::EMapType::Tiled, 5);
    MapField* field = Field();
    // 20 levels of 8 a row: rows of 8, 8 and 4; the row before a short last row and the last row get a top
    // margin, and a row after a row with a top margin keeps its bottom margin.
    field->maxLevelsInRow = 8;
    field->maxRows = 8;
    field->SetLevels(20);
    ASSERT_EQ(field->transform()->childCount(), 3);
    std::vector<std::pair<float, float>> margins;
    for (int i = 0; i < 3; ++i)
    {
        auto* row =
            field->transform()->GetChild(i)->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
        margins.emplace_back(row->padding.top, row->padding.bottom);
    }
    EXPECT_EQ(margins, (std::vector<std::pair<float, float>>{{0, 20}, {20, 0}, {20, 20}}));

    for (const auto& [perRow, rows] : std::vector<std::pair<int, int>>{{0, 5}, {4, 0}, {0, 0}})
    {
        SCOPED_TRACE(std::to_string(perRow) + " x " + std::to_string(rows));
        field->maxLevelsInRow = perRow;
        field->maxRows = rows;
        field->SetLevels(30);
        EXPECT_GE(field->PageSize(), 1);
        EXPECT_GE(field->CellCount(), 1);
        EXPECT_EQ(field->StateOf(5), State::Current);
        EXPECT_EQ(field->GetCurrentSegment(5), (5 - 1) / field->PageSize() + 1);
    }
}

// The levels read in the language's direction: level 1 in the top left corner in English and in the top right
// in Persian, a short last row starting on the same side as the others.
TEST_F(MapFieldTest, InPersianTheLevelsReadFromTheRight)
{
    for (const bool persian : {false, true})
    {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Localization::LocalizationManager::ChooseLanguage(persian ? Localization::SystemLanguage::Persian
                                                                  : Localization::SystemLanguage::English);
        OpenMap(Enums::EMapType::Tiled, 1);
        MapField* field = Field();
        field->SetLevels(18); // rows of 4, the last one of 2
        Frames(1);
        const auto x = [this](int level)
        {
            Gameplay::Cell* cell = CellOf(level);
            const auto rect = cell ? engine::SceneDump::ScreenRect(cell->gameObject()) : std::nullopt;
            EXPECT_TRUE(rect) << level;
            return rect ? rect->x : 0.0f;
        };
        EXPECT_EQ(x(1) > x(2), persian);
        EXPECT_NEAR(x(17), x(1), 1) << "the short last row starts under the first";
        LeaveMap();
    }
}

TEST_F(MapFieldTest, TheDumpListsEachCellsState)
{
    OpenMap(Enums::EMapType::Tiled, 3);
    nlohmann::json state;
    Field()->DumpState(state);
    EXPECT_EQ(state["currentLevel"], 3);
    EXPECT_EQ(state["page"], 1);
    ASSERT_EQ(state["cells"].size(), 20u);
    EXPECT_EQ(state["cells"][0], (nlohmann::json{{"level", 1}, {"state", "unlocked"}}));
    EXPECT_EQ(state["cells"][2], (nlohmann::json{{"level", 3}, {"state", "current"}}));
    EXPECT_EQ(state["cells"][3], (nlohmann::json{{"level", 4}, {"state", "locked"}}));
}

// Which form shows is the settings' choice, applied on every opening.
TEST_F(MapFieldTest, TheSettingsChooseTheFormThatShows)
{
    auto* types = engine::FindObjectOfType<Map::MapTypeManager>(true);
    ASSERT_TRUE(types);
    ASSERT_EQ(types->mapBindings.size(), 2u);
    auto shown = [&]
    {
        std::vector<bool> out;
        for (const auto& b : types->mapBindings)
            out.push_back(b.mapContainer->activeSelf());
        return out;
    };
    OpenMap(Enums::EMapType::Tiled, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    LeaveMap();
    OpenMap(Enums::EMapType::Scrollable, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
    types->SwitchMapType(Enums::EMapType::Tiled);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->GameSettings->mapType, Enums::EMapType::Tiled);
}
