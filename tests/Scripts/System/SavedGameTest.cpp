// Saved Classic and Timed games: the records, their JSON form and their keys.
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameState.h"
#include "Scripts/System/LegacyGameState.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/TempContent.h"
#include "tests/engine/core/EngineFixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;
using engine::PlayerPrefs;
using Enums::EGameMode;
using System::ClassicGameState;
using System::GameState;
using System::TimedGameState;

// Covers records saved without a board: tests fill a state by hand, save it with a null field, and
// inspect or alter the stored JSON before loading it again.
class SavedGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test left in the process, preferences included; the tests that
        // expect no record or no entries at all depend on it.
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        LevelsData::ContentTypes::Register();
    }
    void TearDown() override { engine::GlobalState::ResetAll(); }

    // Repeated loads of one kind give the same object while the assets stay loaded, so tests can
    // compare kinds by pointer.
    static std::shared_ptr<LevelsData::ItemTemplate> Kind(int n)
    {
        return engine::AssetDatabase::Load<LevelsData::ItemTemplate>("Items/ItemTemplate " +
                                                                     std::to_string(n));
    }

    // A 2 x 3 grid: a kind-3 block with a bonus, an empty cell, a kind-5 block on a disabled square; the
    // second row empty.
    static std::vector<LevelsData::LevelRow> Rows()
    {
        LevelsData::LevelRow first(3);
        first.cells = {Kind(3), nullptr, Kind(5)};
        first.bonusItems = {true, false, false};
        first.disabled = {false, false, true};
        return {first, LevelsData::LevelRow(3)};
    }

    // A saved row of `columns` cells, each holding `cell`.
    static nlohmann::json Row(size_t columns, const nlohmann::json& cell = nullptr)
    {
        // The four lists have equal length. Row(2), for example, gives cells [null, null] and
        // three lists of [false, false], while Row(33) is one column wider than a grid may be.
        return {{"cells", nlohmann::json::array_t(columns, cell)},
                {"bonusItems", nlohmann::json::array_t(columns, false)},
                {"disabled", nlohmann::json::array_t(columns, false)},
                {"highlighted", nlohmann::json::array_t(columns, false)}};
    }

    // Parses into ordered_json because the plain json type sorts members by name and would hide
    // the order in which they were written. Any mode other than Classic reads the Timed key.
    static nlohmann::ordered_json Stored(EGameMode mode)
    {
        return nlohmann::ordered_json::parse(
            PlayerPrefs::GetString(mode == EGameMode::Classic ? "GameState_Classic" : "GameState_Timed"));
    }
};

TEST_F(SavedGameTest, BothModesRoundTripSideBySide)
{
    ClassicGameState classic;
    classic.score = 120;
    classic.bestScore = 900;
    classic.gameStatus = Enums::EGameState::Playing;
    classic.levelRows = Rows();
    // With a null field the record keeps the rows set by hand; with a real field, Save takes them
    // from the grid instead.
    GameState::Save(&classic, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedMode"), "Classic");

    TimedGameState timed;
    timed.score = 40;
    timed.bestScore = 75;
    timed.remainingTime = 42.5f;
    GameState::Save(&timed, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedMode"), "Timed");
    // Each mode has its own key, so saving Timed after Classic overwrites only LastPlayedMode.
    EXPECT_TRUE(PlayerPrefs::HasKey("GameState_Classic"));

    // A restart: every asset is loaded afresh.
    engine::AssetDatabase::UnloadAll();
    // Load returns the base type. The cast gives null for a record of the wrong class as well as
    // for no record, so the assertions below cover both.
    auto loadedClassic = std::dynamic_pointer_cast<ClassicGameState>(GameState::Load(EGameMode::Classic));
    auto loadedTimed = std::dynamic_pointer_cast<TimedGameState>(GameState::Load(EGameMode::Timed));
    ASSERT_TRUE(loadedClassic);
    ASSERT_TRUE(loadedTimed);
    EXPECT_EQ(loadedClassic->score, 120);
    EXPECT_EQ(loadedClassic->bestScore, 900);
    EXPECT_EQ(loadedClassic->gameStatus, Enums::EGameState::Playing);
    EXPECT_EQ(loadedTimed->score, 40);
    EXPECT_EQ(loadedTimed->bestScore, 75);
    EXPECT_FLOAT_EQ(loadedTimed->remainingTime, 42.5f);
    // No rows were set for Timed, and an empty list comes back as an empty list rather than as a
    // reason to reject the record.
    EXPECT_TRUE(loadedTimed->levelRows.empty());

    ASSERT_EQ(loadedClassic->levelRows.size(), 2u);
    const auto& row = loadedClassic->levelRows[0];
    ASSERT_EQ(row.cells.size(), 3u);
    ASSERT_TRUE(row.cells[0]);
    EXPECT_EQ(row.cells[0]->path(), "Items/ItemTemplate 3");
    // Shared pointers compare by address, so this holds only if the loaded cell refers to the very
    // object that the asset database hands out, not to a copy.
    EXPECT_EQ(row.cells[0], Kind(3)); // the same kind as the content's
    EXPECT_FALSE(row.cells[1]);
    EXPECT_EQ(row.cells[2]->path(), "Items/ItemTemplate 5");
    EXPECT_EQ(row.bonusItems, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(row.disabled, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(loadedClassic->levelRows[1].cells, (std::vector<std::shared_ptr<LevelsData::ItemTemplate>>(3)));
}

// Fixes the stored layout: the members common to both modes come first, in one order, and the
// member that belongs to a single mode comes last.
TEST_F(SavedGameTest, MembersAreWrittenInFieldOrder)
{
    ClassicGameState classic;
    classic.levelRows = Rows();
    GameState::Save(&classic, nullptr);
    TimedGameState timed;
    GameState::Save(&timed, nullptr);

    // Collects the member names in the order in which they are stored.
    auto names = [](const nlohmann::ordered_json& j)
    {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it)
            out.push_back(it.key());
        return out;
    };
    const std::vector<std::string> base = {"gameStatus", "currentLevel", "gameMode", "score",
                                           "levelRows",  "quitTime",     "bestScore"};
    auto withClassic = base;
    withClassic.push_back("level");
    auto withTimed = base;
    withTimed.push_back("remainingTime");
    const auto c = Stored(EGameMode::Classic);
    EXPECT_EQ(names(c), withClassic);
    EXPECT_EQ(names(Stored(EGameMode::Timed)), withTimed);
    EXPECT_EQ(names(c["levelRows"][0]),
              (std::vector<std::string>{"cells", "bonusItems", "disabled", "highlighted"}));
    EXPECT_EQ(c["levelRows"][0]["cells"][1], nullptr);
    // Modes are stored as numbers, 0 for Classic and 2 for Timed, so renumbering the enum would
    // make existing records unreadable.
    EXPECT_EQ(c["gameMode"], 0);
    EXPECT_EQ(Stored(EGameMode::Timed)["gameMode"], 2);
}

// Nothing is assigned here, so the values, including 180 of remaining time and the mode, come from
// the records' own initialisation.
TEST_F(SavedGameTest, FreshTimedRecordHoldsItsDefaults)
{
    TimedGameState timed;
    EXPECT_EQ(timed.gameMode, EGameMode::Timed);
    EXPECT_EQ(timed.score, 0);
    EXPECT_EQ(timed.bestScore, 0);
    EXPECT_FLOAT_EQ(timed.remainingTime, 180.0f);
    EXPECT_EQ(ClassicGameState().gameMode, EGameMode::Classic);
}

TEST_F(SavedGameTest, ARecordOfAnotherModeUnderTheKeyIsRejected)
{
    ClassicGameState classic;
    GameState::Save(&classic, nullptr);
    PlayerPrefs::SetString("GameState_Timed", PlayerPrefs::GetString("GameState_Classic"));
    auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Timed"));
    // A Classic record has no remainingTime, and its absence alone would get it rejected as a bad
    // Timed record. Adding the member leaves the stored gameMode of 0 as the only mismatch.
    j["remainingTime"] = 30;
    PlayerPrefs::SetString("GameState_Timed", j.dump());
    engine::LogCapture log;
    EXPECT_FALSE(GameState::Load(EGameMode::Timed));
    // A mismatch of modes is turned down silently, unlike a malformed record, which logs an error.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SavedGameTest, AdventureIsNeverLoaded)
{
    ClassicGameState classic;
    GameState::Save(&classic, nullptr);
    auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Classic"));
    // 1 is Adventure, so the record agrees with the key it is stored under, and the rejection
    // comes from the mode itself.
    j["gameMode"] = 1;
    PlayerPrefs::SetString("GameState_Adventure", j.dump());
    EXPECT_FALSE(GameState::Load(EGameMode::Adventure));
}

TEST_F(SavedGameTest, NoKeyNoRecord)
{
    engine::LogCapture log;
    EXPECT_FALSE(GameState::Load(EGameMode::Classic));
    // Without a mode, Load reads the older GameState key, which is absent here too. Finding no
    // record is normal and logs nothing.
    EXPECT_FALSE(GameState::Load());
    EXPECT_TRUE(log.Lines().empty());
}

// Each case breaks one thing, and the load must return null and log exactly one error that starts
// with the fixed prefix and goes on to give a reason.
TEST_F(SavedGameTest, ABadRecordIsRejectedWithItsReason)
{
    TimedGameState timed;
    timed.levelRows = Rows();
    GameState::Save(&timed, nullptr);
    const auto good = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Timed"));
    // Works on a copy of the good record, so the removed member is the only difference and no case
    // affects the next.
    auto without = [&](const char* member)
    {
        auto j = good;
        j.erase(member);
        return j.dump();
    };
    auto with = [&](const char* member, nlohmann::json value)
    {
        auto j = good;
        j[member] = std::move(value);
        return j.dump();
    };
    // The numeric cases would look plausible if merely cut to 32 bits: 4294967296 is 2^32 and
    // would become 0, -2147483649 would wrap to 2147483647, and 18446744073709551615 is 2^64 - 1
    // and would become -1. 1e300 lies far above the largest float, about 3.4e38. The size cases
    // use 33, one more than the 32 rows or columns that still load. The cells naming a level or a
    // setting use paths outside Items, and "Items/x/y" lies one folder too deep.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"score\": 1"},
        {"not an object", "[1, 2, 3]"},
        {"missing score", without("score")},
        {"missing remainingTime", without("remainingTime")},
        {"missing levelRows", without("levelRows")},
        {"score is text", with("score", "ten")},
        {"rows not an array", with("levelRows", 5)},
        {"a row not an object", with("levelRows", nlohmann::json::array({1}))},
        {"a row without cells",
         with("levelRows",
              nlohmann::json::parse(R"([{"bonusItems": [], "disabled": [], "highlighted": []}])"))},
        {"a row whose flags are not a list",
         with("levelRows",
              nlohmann::json::parse(
                  R"([{"cells": [null], "bonusItems": 1, "disabled": [], "highlighted": []}])"))},
        {"score is a fraction", with("score", 2.5)},
        {"score beyond 32 bits", with("score", 4294967296LL)},
        {"best score below 32 bits", with("bestScore", -2147483649LL)},
        {"status beyond 32 bits", with("gameStatus", 18446744073709551615ULL)},
        {"remaining time beyond a float", with("remainingTime", 1e300)},
        {"more rows than a grid holds", with("levelRows", nlohmann::json::array_t(33, Row(1)))},
        {"a row wider than a grid", with("levelRows", nlohmann::json::array({Row(33)}))},
        {"a cell naming a level", with("levelRows", nlohmann::json::array({Row(1, "Levels/Level_1")}))},
        {"a cell naming a setting",
         with("levelRows", nlohmann::json::array({Row(1, "Settings/GameSettings")}))},
        {"a cell naming a sub-folder", with("levelRows", nlohmann::json::array({Row(1, "Items/x/y")}))},
        {"a cell holding a number", with("levelRows", nlohmann::json::array({Row(1, 5)}))},
    };
    for (const auto& [name, text] : cases)
    {
        PlayerPrefs::SetString("GameState_Timed", text);
        // Starts a new capture for each case, so the count of one line below is not added up over
        // the loop.
        engine::LogCapture log;
        EXPECT_FALSE(GameState::Load(EGameMode::Timed)) << name;
        // An assertion, because the lines below read the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << name;
        // A backward search starting at position 0 can match only there, which makes this a test
        // of the prefix.
        EXPECT_EQ(log.Lines()[0].text.rfind("Error loading game state: ", 0), 0u) << name;
        EXPECT_GT(log.Lines()[0].text.size(), std::string("Error loading game state: ").size()) << name;
    }
}

// The largest grid still loads, and a whole number written as a double is a whole number.
TEST_F(SavedGameTest, TheEdgesOfWhatFitsStillLoad)
{
    TimedGameState timed;
    GameState::Save(&timed, nullptr);
    auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Timed"));
    // 2147483647 is 2^31 - 1, the largest 32-bit signed value; one more would no longer fit.
    j["score"] = 2147483647;
    // 12.0 is accepted because it has no fractional part, while the 2.5 in the rejected cases
    // does.
    j["bestScore"] = 12.0;
    // 32 rows of 32 cells are exactly the limit. The rejected cases go over it by one, in rows and
    // in columns.
    j["levelRows"] = nlohmann::json::array_t(32, Row(32, "Items/ItemTemplate 2"));
    PlayerPrefs::SetString("GameState_Timed", j.dump());
    engine::LogCapture log;
    const auto loaded = GameState::Load(EGameMode::Timed);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loaded->score, 2147483647);
    EXPECT_EQ(loaded->bestScore, 12);
    ASSERT_EQ(loaded->levelRows.size(), 32u);
    // The last cell of the last row shows that the grid was read to its end.
    EXPECT_EQ(loaded->levelRows[31].cells[31], Kind(2));
}

// A tampered cell naming a level must not load that level as an item kind: the level stays loadable as
// itself afterwards.
TEST_F(SavedGameTest, ACellNamingAnotherAssetLeavesThatAssetAlone)
{
    TimedGameState timed;
    GameState::Save(&timed, nullptr);
    auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Timed"));
    j["levelRows"] = nlohmann::json::array({Row(2, "Levels/Level_1")});
    PlayerPrefs::SetString("GameState_Timed", j.dump());
    EXPECT_FALSE(GameState::Load(EGameMode::Timed));
    // Begins after the rejected load, whose own error line would otherwise break the check that
    // loading the level logs nothing.
    engine::LogCapture log;
    EXPECT_TRUE(engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_1"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SavedGameTest, DeleteWithoutAModeRemovesExactlyTheFourRecordKeys)
{
    // Two of the six keys must survive. GameStateX begins like the record keys, so a delete that
    // matched by prefix would be caught, and LastPlayedMode is written by Save but is not a
    // record.
    for (const char* key : {"GameState", "GameState_Classic", "GameState_Adventure", "GameState_Timed",
                            "LastPlayedMode", "GameStateX"})
        PlayerPrefs::SetString(key, "{}");
    GameState::Delete();
    for (const char* key : {"GameState", "GameState_Classic", "GameState_Adventure", "GameState_Timed"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey("LastPlayedMode"));
    EXPECT_TRUE(PlayerPrefs::HasKey("GameStateX"));
}

TEST_F(SavedGameTest, DeleteOfAModeLeavesTheOther)
{
    ClassicGameState classic;
    TimedGameState timed;
    GameState::Save(&classic, nullptr);
    GameState::Save(&timed, nullptr);
    GameState::Delete(EGameMode::Timed);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameState_Timed"));
    // Loads the Classic record instead of only looking for its key, which shows that its content
    // is intact as well.
    EXPECT_TRUE(GameState::Load(EGameMode::Classic));
}

TEST_F(SavedGameTest, SavingNothingWritesNothing)
{
    GameState::Save(nullptr, nullptr);
    // No entries at all means that LastPlayedMode was not touched either.
    EXPECT_TRUE(PlayerPrefs::AllEntries().empty());
}

// The older format keeps one record for any mode under the plain GameState key. Load without an
// argument picks the class from the stored gameMode and copies the shared members over.
TEST_F(SavedGameTest, LegacyRecordConvertsToItsMode)
{
    System::LegacyGameState legacy;
    legacy.gameMode = EGameMode::Timed;
    legacy.score = 33;
    legacy.bestScore = 44;
    legacy.remainingTime = 17;
    legacy.levelRows = Rows();
    nlohmann::ordered_json j;
    legacy.ToJson(j);
    PlayerPrefs::SetString("GameState", j.dump());

    auto timed = std::dynamic_pointer_cast<TimedGameState>(GameState::Load());
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->score, 33);
    EXPECT_EQ(timed->bestScore, 44);
    EXPECT_FLOAT_EQ(timed->remainingTime, 17.0f);
    EXPECT_EQ(timed->levelRows.size(), 2u);

    legacy.gameMode = EGameMode::Classic;
    // Writes into the same JSON object again. Only the mode has changed, so the different class
    // that comes back is due to gameMode alone.
    legacy.ToJson(j);
    PlayerPrefs::SetString("GameState", j.dump());
    EXPECT_TRUE(std::dynamic_pointer_cast<ClassicGameState>(GameState::Load()));

    legacy.gameMode = EGameMode::Adventure;
    legacy.ToJson(j);
    PlayerPrefs::SetString("GameState", j.dump());
    // Adventure has no saved form in the older format either, so the result is null although the
    // record is otherwise the same.
    EXPECT_FALSE(GameState::Load());
}

TEST(TimedGameStateTest, BestScoreRisesOnlyOnceTimeIsUp)
{
    struct Case
    {
        float remaining;
        int best;
        int offered;
        int expected;
    };
    // With 10 left, an offer of 80 leaves the best at 50. At 0 or at -1 the time counts as up and
    // 80 is taken. An offer of 30 with the time up does not lower 50.
    for (const Case& c :
         {Case{10, 50, 80, 50}, Case{0, 50, 80, 80}, Case{-1, 50, 80, 80}, Case{0, 50, 30, 50}})
    {
        TimedGameState timed;
        timed.remainingTime = c.remaining;
        timed.bestScore = c.best;
        timed.SetBestScore(c.offered);
        EXPECT_EQ(timed.bestScore, c.expected) << c.remaining << " " << c.offered;
    }
}

// Saves from a real 2 x 3 board, where the record's rows are read from the cells and not set by
// hand.
class SavedGameFromFieldTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The base sets up the engine before anything is registered or created here.
        EngineFixture::SetUp();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        LevelsData::ContentTypes::Register();
        // Registered before BuildField and GenerateField, which create the field and its cells.
        Gameplay::BoardPrefabs::RegisterAll();
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        field = Gameplay::BoardPrefabs::BuildField(canvas, {600, 400});
        field->GenerateField(2, 3);
        Frames(2);
    }
    static std::shared_ptr<LevelsData::ItemTemplate> Kind(int n)
    {
        return engine::AssetDatabase::Load<LevelsData::ItemTemplate>("Items/ItemTemplate " +
                                                                     std::to_string(n));
    }

    Gameplay::Managers::FieldManager* field = nullptr;
};

TEST_F(SavedGameFromFieldTest, WritesKindsBonusesAndDisabledFlagsOfFilledCellsOnly)
{
    ASSERT_EQ(field->Rows(), 2);
    Gameplay::Cell* bonusCell = field->GetCell(0, 0);
    bonusCell->FillCell(Kind(3));
    // The row stores only a true flag for the bonus; which bonus the cell carried is not part of
    // it.
    bonusCell->SetBonus(engine::AssetDatabase::Load<LevelsData::BonusItemTemplate>("Bonus/Star"));
    // Empty and disabled: restoring it as disabled would lose a playable square, so it is saved as not
    // disabled.
    field->GetCell(0, 1)->DisableCell();
    // A disabled cell that also holds a block keeps its flag in the record, in contrast to the
    // empty one beside it: the saved list is false, false, true.
    Gameplay::Cell* blocked = field->GetCell(0, 2);
    // Kind 0 is a kind like the others and has to stay distinct from an empty cell, which is saved
    // as null.
    blocked->FillCell(Kind(0));
    blocked->DisableCell();
    field->GetCell(1, 2)->FillCell(Kind(6));

    ClassicGameState state;
    state.levelRows.resize(9); // replaced by the grid's rows
    GameState::Save(&state, field);
    const auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Classic"));
    // Two rows and not nine: the grid replaces what the state held, rather than adding to it or
    // filling only the first rows.
    ASSERT_EQ(j["levelRows"].size(), 2u);
    const auto& first = j["levelRows"][0];
    EXPECT_EQ(first["cells"],
              nlohmann::json::parse(R"(["Items/ItemTemplate 3", null, "Items/ItemTemplate 0"])"));
    EXPECT_EQ(first["bonusItems"], nlohmann::json::parse("[true, false, false]"));
    EXPECT_EQ(first["disabled"], nlohmann::json::parse("[false, false, true]"));
    EXPECT_EQ(first["highlighted"], nlohmann::json::parse("[false, false, false]"));
    // GetCell takes the row first and then the column, so cell (1, 2) is the last entry of the
    // second row.
    EXPECT_EQ(j["levelRows"][1]["cells"], nlohmann::json::parse(R"([null, null, "Items/ItemTemplate 6"])"));
}

// A save while the player holds a piece over a line it would complete (the app paused mid-drag): the cells
// of that line show the piece's colour for the preview, but the record keeps their own kinds, and a drop
// preview on an empty cell records nothing.
TEST_F(SavedGameFromFieldTest, ALinePreviewIsSavedWithTheCellsOwnKinds)
{
    field->GetCell(0, 0)->FillCell(Kind(3));
    field->GetCell(0, 1)->FillCell(Kind(5));
    field->GetCell(0, 0)->HighlightCellFill(Kind(7));
    field->GetCell(0, 1)->HighlightCellFill(Kind(7));
    // The second preview lands on a cell that already shows one. Neither 7 nor 2 may reach the
    // record; the cell's own kind is still 5.
    field->GetCell(0, 1)->HighlightCellFill(Kind(2)); // where two previewed lines cross
    // This cell holds no block, so the preview must leave it null in the record.
    field->GetCell(0, 2)->HighlightCell(Kind(7));

    ClassicGameState state;
    GameState::Save(&state, field);
    const auto j = nlohmann::json::parse(PlayerPrefs::GetString("GameState_Classic"));
    EXPECT_EQ(j["levelRows"][0]["cells"],
              nlohmann::json::parse(R"(["Items/ItemTemplate 3", "Items/ItemTemplate 5", null])"));
}

// A kind whose file name is not valid UTF-8 (content copied from another system): saving must not throw
// out of the pause or quit that called it, and the rest of the record still reads back.
class SavedGameOddNamesTest : public TempContent
{
protected:
};

TEST_F(SavedGameOddNamesTest, AKindNameThatIsNotUtf8StillSaves)
{
    // The byte 0xff occurs nowhere in valid UTF-8, and nlohmann's dump throws on such text by
    // default, so Save has to deal with it itself.
    const std::string path = "Items/Kind \xff";
    Write(path, R"({"backgroundColor": "#8C3234FF"})");
    auto kind = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(path);
    ASSERT_TRUE(kind);

    ClassicGameState state;
    state.score = 77;
    // Constructs a row of two cells in place; only the first gets the odd kind, and the second
    // stays empty.
    state.levelRows.emplace_back(2);
    state.levelRows[0].cells[0] = kind;
    EXPECT_NO_THROW(GameState::Save(&state, nullptr));
    const auto loaded = GameState::Load(EGameMode::Classic);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->score, 77);
    ASSERT_EQ(loaded->levelRows.size(), 1u);
    // Checks the shape of the row only; what the cell with the odd name loads as is left open.
    EXPECT_EQ(loaded->levelRows[0].cells.size(), 2u);
}
