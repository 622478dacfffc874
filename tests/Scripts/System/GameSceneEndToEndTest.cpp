// Runs the built `tessel` headless on the game scene: the main menu first, each mode button opening its
// screen, the back key leaving the map, and the game's state in the preferences afterwards.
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
// Drives the program as a separate process: a test writes one script, hands it to Run, and reads
// the JSON dumps back afterwards. Dumps are read only once Run has returned, because the program
// has exited by then and its files are complete.
class GameSceneEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exe = fs::path(TESSEL_BINARY_DIR) / "app" / "tessel";
        // GTEST_SKIP returns from SetUp at once, so the test body does not run and dir stays
        // empty.
        if (!fs::exists(exe)) GTEST_SKIP() << "tessel is not built";
        // The process id and the test name keep the directories of tests running in parallel
        // processes apart.
        dir = fs::temp_directory_path() / ("tessel_game_e2e_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a directory left by a run that died could have this
        // name. Its old dumps and stored data would otherwise be taken for this test's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip, when no directory was made and dir is still empty.
        if (!dir.empty()) fs::remove_all(dir);
    }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // Runs the program on the script and waits for it. Returns its exit code, or -1 if it did not
    // exit normally, for example when a signal ended it. Each call overwrites script.txt and
    // out.txt but passes the same data directory, so a second Run in one test starts from the
    // store the first one left.
    int Run(const std::string& script)
    {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the program opens it.
        std::ofstream(P("script.txt")) << script;
        // The single quotes keep the shell from splitting a path that contains spaces.
        const std::string cmd = "'" + exe.string() + "' --headless --size 270x480 --data '" + P("data") +
                                "' --script '" + P("script.txt") + "' >'" + P("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        // std::system gives a wait status, not the exit code itself, so the code has to be
        // extracted before it can be compared with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // path -> object of a dump.
    std::map<std::string, nlohmann::json> Dump(const std::string& name) const
    {
        std::ifstream in(P(name));
        // With exceptions turned off, an absent or malformed dump gives a discarded value instead
        // of a throw. That value is not an object, so the result is an empty map and the test
        // fails at its own expectations.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        std::map<std::string, nlohmann::json> out;
        if (json.is_object())
            for (const auto& o : json["objects"])
                out[o["path"].get<std::string>()] = o;
        return out;
    }

    // An object that is absent from the dump counts as inactive, so a false result does not prove
    // that the object exists. Only the object's own flag is read, not those of its parents.
    static bool Active(std::map<std::string, nlohmann::json>& dump, const std::string& path)
    {
        // The count comes first because operator[] would insert a null entry for an unknown path,
        // and get<bool> on null throws. That operator is also why the map is taken by non-const
        // reference.
        return dump.count(path) && dump[path]["activeSelf"].get<bool>();
    }

    fs::path exe;
    // Empty until SetUp has found the program; TearDown relies on that.
    fs::path dir;
};

// One run makes the whole tour and leaves a dump at each stop, and the checks follow after it has
// ended. Each click acts on the screen the step before it left open, so the script's steps cannot
// be reordered on their own.
TEST_F(GameSceneEndToEnd, ModeButtonsOpenTheirScreens)
{
    const std::string script = "frames 30\n"
                               "dump " +
                               P("menu.json") +
                               "\n"
                               "frames 30\n"
                               "click Canvas/Popups/DailyBonus(Clone)/Frame/Card/Collect\n"
                               "frames 150\n"
                               "dump " +
                               P("collected.json") +
                               "\n"
                               "click Canvas/MainMenu/Frame/Classic\n"
                               "frames 30\n"
                               "dump " +
                               P("classic.json") +
                               "\n"
                               "click Canvas/GameBoard/Frame/Pause\n"
                               "frames 20\n"
                               "click Canvas/Popups/SettingsGame(Clone)/Frame/Card/Menu\n"
                               "frames 30\n"
                               "dump " +
                               P("leave.json") +
                               "\n"
                               // Leaving the tutorial throws it away: the game asks first.
                               "click Canvas/Popups/Confirmation(Clone)/Frame/Card/Yes\n"
                               "frames 30\n"
                               "click Canvas/MainMenu/Frame/Adventure\n"
                               "frames 10\n"
                               "dump " +
                               P("map.json") +
                               "\n"
                               "key escape\n"
                               "frames 30\n"
                               "dump " +
                               P("back.json") +
                               "\n"
                               "click Canvas/MainMenu/Frame/Timed\n"
                               "frames 30\n"
                               "dump " +
                               P("timed.json") +
                               "\n"
                               "prefs " +
                               P("prefs.json") + "\n";
    // An assertion, since dumps from a run that failed would only add misleading failures.
    ASSERT_EQ(Run(script), 0);

    auto menu = Dump("menu.json");
    EXPECT_TRUE(Active(menu, "Canvas/MainMenu"));
    EXPECT_FALSE(Active(menu, "Canvas/Map"));
    EXPECT_FALSE(Active(menu, "Canvas/GameBoard"));
    // If Managers were not in the dump, the lookups would yield null, which equals no string, so
    // the check would fail rather than throw.
    EXPECT_EQ(menu["Managers"]["state"]["currentState"], "MainMenu");
    EXPECT_EQ(menu["Managers"]["state"]["isTutorialMode"], true);
    // First launch: the daily bonus opens over the menu and is collected before a mode is chosen.
    auto collected = Dump("collected.json");
    EXPECT_EQ(collected["Managers"]["state"]["blockButtons"], false);
    EXPECT_TRUE(collected["Managers"]["state"]["popupStack"].empty());
    EXPECT_EQ(collected["Managers"]["state"]["resources"]["Coins"], 110);

    auto classic = Dump("classic.json");
    EXPECT_FALSE(Active(classic, "Canvas/MainMenu"));
    EXPECT_TRUE(Active(classic, "Canvas/GameBoard"));
    // Classic shows Canvas/Game and hides Canvas/Game3D; the Timed stop below expects exactly the
    // reverse.
    EXPECT_TRUE(Active(classic, "Canvas/Game"));
    EXPECT_FALSE(Active(classic, "Canvas/Game3D"));
    EXPECT_EQ(classic["Managers"]["state"]["currentState"], "Game");
    EXPECT_EQ(classic["Managers"]["state"]["gameMode"], "Classic");

    auto leave = Dump("leave.json");
    // A null value is empty too, so this also stops the test when the dump holds no popup stack at
    // all.
    ASSERT_FALSE(leave["Managers"]["state"]["popupStack"].empty());
    EXPECT_EQ(leave["Managers"]["state"]["popupStack"][0]["name"], "Confirmation");

    auto map = Dump("map.json");
    EXPECT_TRUE(Active(map, "Canvas/Map"));
    EXPECT_EQ(map["Managers"]["state"]["currentState"], "Map");

    auto back = Dump("back.json");
    EXPECT_EQ(back["Managers"]["state"]["currentState"], "MainMenu");

    auto timed = Dump("timed.json");
    EXPECT_TRUE(Active(timed, "Canvas/GameBoard"));
    EXPECT_TRUE(Active(timed, "Canvas/Game3D"));
    EXPECT_FALSE(Active(timed, "Canvas/Game"));
    EXPECT_EQ(timed["Managers"]["state"]["is3D"], true);

    std::ifstream in(P("prefs.json"));
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    // A discarded parse result contains nothing, so an unreadable file ends the test here. The
    // next line needs the key to exist, because prefs is const and cannot insert it.
    ASSERT_TRUE(prefs.contains("GameMode"));
    // The script chose Classic, Adventure and then Timed, and the stored mode is the last of them:
    // Timed is 2.
    EXPECT_EQ(prefs["GameMode"]["value"], 2);
}

// The map as a script sees it: the tiled page's cells and their states in the dump, a won level played again
// from its cell, and Play starting the current level.
TEST_F(GameSceneEndToEnd, TheMapShowsEachLevelsStateAndPlaysTheTappedOne)
{
    // The day's bonus is collected first, as on every first launch.
    const std::string start = "setpref tutorial int 1\n"
                              "setpref Level int 3\n"
                              "frames 60\n"
                              "click Canvas/Popups/DailyBonus(Clone)/Frame/Card/Collect\n"
                              "frames 150\n";
    const std::string script = start +
                               "click Canvas/MainMenu/Frame/Adventure\n"
                               "frames 10\n"
                               "dump " +
                               P("map.json") +
                               "\n"
                               "click Canvas/Map/Tiled/Frame/MapField/Row_0/Level_2\n"
                               "frames 10\n"
                               "dump " +
                               P("replay.json") +
                               "\n"
                               "";
    // This run taps level 2 while level 3 is the current one; the run after it reuses the stored
    // preferences and sets none itself.
    ASSERT_EQ(Run(script), 0);
    // The same store: today's bonus is taken, so the menu is free at once.
    ASSERT_EQ(Run("frames 60\nclick Canvas/MainMenu/Frame/Adventure\nframes 10\n"
                  "click Canvas/Map/Tiled/Frame/Play\nframes 10\n"
                  "dump " +
                  P("play.json") + "\n"),
              0);

    auto map = Dump("map.json");
    EXPECT_EQ(map["Canvas/Map"]["state"]["mapType"], "Tiled");
    const auto& field = map["Canvas/Map/Tiled/Frame/MapField"]["state"];
    EXPECT_EQ(field["currentLevel"], 3);
    // The cells are read through a const reference, where an index past the end is undefined, so
    // the size is asserted before index 3 is used.
    ASSERT_GE(field["cells"].size(), 4u);
    // Cells count from 0 and levels from 1: with Level set to 3, cells[1] is level 2 and already
    // passed, cells[2] is the current level 3, and cells[3] is level 4, still locked.
    EXPECT_EQ(field["cells"][1]["state"], "unlocked");
    EXPECT_EQ(field["cells"][2]["state"], "current");
    EXPECT_EQ(field["cells"][3]["state"], "locked");

    auto replay = Dump("replay.json");
    EXPECT_EQ(replay["Managers"]["state"]["currentState"], "Game");
    // The tapped cell decides the level, not the stored current level, which is 3.
    EXPECT_EQ(replay["Canvas/GameBoard"]["state"]["level"], "Levels/Level_2");

    auto play = Dump("play.json");
    EXPECT_EQ(play["Managers"]["state"]["currentState"], "Game");
    // Play opens level 3 even though level 2 was opened in the run before, so replaying an earlier
    // level did not move the current one.
    EXPECT_EQ(play["Canvas/GameBoard"]["state"]["level"], "Levels/Level_3");
}
} // namespace
