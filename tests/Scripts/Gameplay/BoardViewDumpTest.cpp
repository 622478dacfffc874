// Runs the built tessel on the board view and checks the dump against the level asset it shows.
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The parameter is the asset path of a level. Every test starts the real program in a separate
// process and reads back the JSON it writes, so the two sides share only files.
class BoardViewDump : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        binary = fs::path(TESSEL_BINARY_DIR) / "app" / "tessel";
        // Skipping returns from SetUp here, with dir still empty. TearDown runs all the same,
        // which is why it checks dir before deleting.
        if (!fs::exists(binary)) GTEST_SKIP() << "tessel is not built";
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("tessel_board_" + std::to_string(getpid()));
        fs::create_directories(dir);
        // The reset comes before the content root and the content types are set, so this test
        // begins from its own setup and not from what an earlier one left.
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
    }
    void TearDown() override
    {
        engine::GlobalState::ResetAll();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Cells by name and the field manager's state, from a dump after `frames` frames.
    bool Dump(const std::string& level, nlohmann::json& field, std::map<std::string, nlohmann::json>& cells)
    {
        const fs::path script = dir / "script.txt";
        const fs::path out = dir / "dump.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the program starts and reads the script. The thirty frames let the board settle
        // before the dump.
        std::ofstream(script) << "frames 30\ndump " << out.string() << "\n";
        // The data folder lies inside the temporary directory, so the run uses no saved progress
        // of the user and disappears with TearDown.
        const std::string cmd = "'" + binary.string() + "' --headless --size 540x960 --data '" +
                                (dir / "data").string() + "' --scene board --level '" + level +
                                "' --script '" + script.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // system() returns a wait status, not an exit code. A process ended by a signal has no
        // exit code, so that is ruled out first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
        std::ifstream in(out);
        // With exceptions turned off, malformed or missing output gives a discarded value, which
        // is reported as a failed dump.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) return false;
        for (const auto& object : json["objects"])
        {
            const std::string name = object["name"];
            // The manager is recognised by its name and the cells by their tag, because each cell
            // has a name of its own. Other objects are ignored.
            if (name == "FieldManager")
                field = object["state"];
            else if (object["tag"] == "Cell")
                cells[name] = object["state"];
        }
        return true;
    }

    fs::path binary;
    fs::path dir;
};
} // namespace

TEST_P(BoardViewDump, ReportsEveryCellAsTheLevelLaysItOut)
{
    const std::string path = GetParam();
    // The same asset is loaded in the test process and serves as the expected result for what the
    // other process showed.
    auto level = engine::AssetDatabase::Load<Tessel::Scripts::LevelsData::Level>(path);
    ASSERT_NE(level, nullptr);
    nlohmann::json field;
    std::map<std::string, nlohmann::json> cells;
    ASSERT_TRUE(Dump(path, field, cells));

    EXPECT_EQ(field["rows"], level->rows);
    EXPECT_EQ(field["columns"], level->columns);
    EXPECT_GT(field["cellSize"].get<float>(), 50.0f);
    // Cells are keyed by name, so two with the same name would collapse into one and make the
    // count fall short. An assert is used because the loop below looks up every position.
    ASSERT_EQ(cells.size(), static_cast<size_t>(level->rows * level->columns));
    const bool singleColor = level->levelType && level->levelType->singleColorMode;
    bool anyBonusWanted = false;
    // A bonus is expected on the board only if some target with an amount above zero asks for a
    // bonus item. Otherwise the level's bonus marks must not show.
    for (const auto& t : level->targetInstance)
        anyBonusWanted |= t.amount > 0 && t.targetScriptable && t.targetScriptable->bonusItem;

    for (int i = 0; i < level->rows; ++i)
        for (int j = 0; j < level->columns; ++j)
        {
            SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
            // Row comes first, then column, so the second cell of the top row is "Cell 0, 1".
            const auto& cell = cells.at("Cell " + std::to_string(i) + ", " + std::to_string(j));
            const auto kind = level->GetItem(i, j);
            EXPECT_EQ(cell["busy"], kind != nullptr);
            EXPECT_EQ(cell["opacity"].get<float>(), kind ? 1.0f : 0.0f);
            EXPECT_EQ(cell["disabled"], level->IsDisabled(i, j));
            EXPECT_EQ(cell["highlighted"], level->IsCellHighlighted(i, j));
            EXPECT_EQ(cell["destroying"], false);
            const bool bonus = level->GetBonus(i, j) && anyBonusWanted;
            EXPECT_EQ(!cell["bonusKind"].is_null(), bonus);
            // In single colour mode a plain block may show another kind than the level names, so
            // its kind is not compared. Bonus blocks keep theirs and are checked in every mode.
            if (kind && (!singleColor || bonus))
            {
                EXPECT_EQ(cell["itemKind"], kind->path());
            }
        }
}

// Each path becomes a test with its own launch of the program and its own temporary folder
// contents.
INSTANTIATE_TEST_SUITE_P(Levels, BoardViewDump,
                         ::testing::Values("Levels/Level_3", "Levels/Level_8", "Levels/Level_10"));
