// Runs the built `tessel` headless on small scripts, as CI and the tools do.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Gives each test its own temporary folder and runs the built program there through the shell. The
// script, the program's data and its captured output all stay in that folder, which is deleted
// afterwards.
class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep test programs running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("tessel_e2e_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // Writes the script and runs tessel on it; returns the exit code and keeps stderr in `errors`.
    int RunScript(const std::string& script, const std::string& extra = "")
    {
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program starts.
        std::ofstream(P("script.txt")) << script;
        // Paths are in single quotes so that spaces in them survive the shell. `extra` is not
        // quoted, so it can carry several words, and a caller quotes its own paths.
        const std::string cmd = std::string("'") +
                                TESSEL_BINARY_DIR "/app/tessel' --headless --size 270x480 --data '" +
                                P("data") + "' --script '" + P("script.txt") + "' " + extra + " >'" +
                                P("out.txt") + "' 2>'" + P("err.txt") + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream err(P("err.txt"));
        std::stringstream ss;
        ss << err.rdbuf();
        errors = ss.str();
        // std::system returns a wait status, not the exit code itself; -1 stands for a command
        // that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static nlohmann::json ReadJson(const std::string& path)
    {
        std::ifstream in(path);
        // With exceptions turned off, a missing or broken file gives a discarded value, which then
        // fails the callers' is_object() checks.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir;
    std::string errors;
};

TEST_F(EndToEnd, ScriptRunsEveryCommandAndWritesTheDocumentedFiles)
{
    // At 1/60 s a frame, the wait of 0.1 s takes 6 frames and the 0.05 s of the drag takes 3. A
    // change to these commands changes the frame count expected below.
    const std::string script = "# every command once\n"
                               "frames 2\n"
                               "wait 0.1\n"
                               "down 10 20\nmove 30 40\nup 30 40\n"
                               "drag 10 10 100 100 0.05\n"
                               "touch 1 began 50 50\ntouch 1 moved 60 60\ntouch 1 ended 60 60\n"
                               "key escape\n"
                               "pause\nresume\n"
                               "dump " +
                               P("dump.json") +
                               "\n"
                               "prefs " +
                               P("prefs.json") +
                               "\n"
                               "screenshot " +
                               P("shot.png") + "\n";
    // No `quit`: the end of the script quits.
    ASSERT_EQ(RunScript(script), 0) << errors;

    const auto dump = ReadJson(P("dump.json"));
    ASSERT_TRUE(dump.is_object()) << "the dump is not valid JSON";
    // 2 + 6 + 3 + (2 + 3) + 3 + 2 frames at 1/60 s.
    EXPECT_EQ(dump["frame"], 21);
    EXPECT_NEAR(dump["time"].get<double>(), 21 / 60.0, 1e-4);
    EXPECT_EQ(dump["screen"], nlohmann::json::array({270, 480}));
    ASSERT_TRUE(dump["objects"].is_array());
    for (const auto& o : dump["objects"])
    {
        for (const char* key :
             {"path", "name", "activeSelf", "activeInHierarchy", "tag", "components", "state"})
            EXPECT_TRUE(o.contains(key)) << key << " missing in " << o.dump();
        EXPECT_TRUE(o["components"].is_array());
        EXPECT_TRUE(o["state"].is_object());
        // The rectangle is optional, but an object that has one must give all four numbers.
        if (o.contains("screenRect"))
        {
            EXPECT_EQ(o["screenRect"].size(), 4u);
        }
    }

    const auto prefs = ReadJson(P("prefs.json"));
    EXPECT_TRUE(prefs.is_object());
    for (const auto& [key, entry] : prefs.items())
    {
        EXPECT_TRUE(entry.contains("type")) << key;
        EXPECT_TRUE(entry.contains("value")) << key;
    }

    std::ifstream png(P("shot.png"), std::ios::binary);
    // Zero-filled, so a missing file fails the comparison instead of reading undefined bytes. A
    // PNG starts with a non-ASCII byte followed by the letters "PNG", hence the offset of 1.
    char sig[8] = {};
    png.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << "the screenshot is not a PNG";
}

TEST_F(EndToEnd, FixedDtSetsTheGameTimeOfEachFrame)
{
    // One second at 0.25 s a frame is exactly 4 frames.
    ASSERT_EQ(RunScript("wait 1\ndump " + P("d.json") + "\nquit\n", "--fixed-dt 0.25"), 0) << errors;
    const auto dump = ReadJson(P("d.json"));
    EXPECT_EQ(dump["frame"], 4);
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-6);
}

// A content folder chosen on the command line holds the sounds as well as everything else.
TEST_F(EndToEnd, ContentChosenByHandFindsTheSounds)
{
    ASSERT_EQ(RunScript("frames 2\nquit\n", "--content '" TESSEL_CONTENT_DIR "'"), 0) << errors;
    // Looks for the message in stderr as well as checking the exit code.
    EXPECT_EQ(errors.find("Audio clip not found"), std::string::npos) << errors;
}

TEST_F(EndToEnd, BadLineExitsWithTwoBeforeAnythingRuns)
{
    // The third line is the bad one. The dump on the first line is valid, so its file would exist
    // if lines were run as they were read.
    const int code = RunScript("dump " + P("never.json") + "\nframes 1\nframes lots\nquit\n");
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("script line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("frames lots"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(P("never.json"))) << "the script must be rejected before it runs";
}

TEST_F(EndToEnd, MissingScriptAndUnknownSceneExitWithTwo)
{
    // Built by hand because RunScript always writes its script file, and here the file must be
    // absent.
    const std::string cmd = std::string("'") + TESSEL_BINARY_DIR "/app/tessel' --headless --script '" +
                            P("absent.txt") + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(RunScript("frames 1\n", "--scene no-such-scene"), 2);
}

TEST_F(EndToEnd, ClickFindsAWidgetByPathThroughTheUiRectangles)
{
    // The gallery's popup opens from its button; `click` reaches it only through the UI's screen rectangles.
    const std::string script =
        "frames 2\nclick Gallery/Frame/Show Popup Button\nframes 2\ndump " + P("d.json") + "\n";
    const int code = RunScript(script, "--scene gallery");
    // Checked before the exit code is asserted, so a build without the gallery skips the test and
    // does not fail it. Any other exit code of 2 still fails below.
    if (code == 2 && errors.find("unknown scene 'gallery'") != std::string::npos)
        GTEST_SKIP() << "this build has no gallery";
    ASSERT_EQ(code, 0) << errors;
    const auto dump = ReadJson(P("d.json"));
    // Both start as false, so an object absent from the dump counts as a failure.
    bool popupShown = false, buttonHasRect = false;
    for (const auto& o : dump["objects"])
    {
        if (o["path"] == "Gallery/Frame/Popup") popupShown = o["activeInHierarchy"].get<bool>();
        if (o["path"] == "Gallery/Frame/Show Popup Button") buttonHasRect = o.contains("screenRect");
    }
    EXPECT_TRUE(buttonHasRect);
    EXPECT_TRUE(popupShown);
}

TEST_F(EndToEnd, OutputThatCannotBeWrittenExitsWithOne)
{
    // The script itself is valid and only the target folder is missing, so the code is 1, not the
    // 2 of a rejected script.
    EXPECT_EQ(RunScript("dump /nonexistent/dir/d.json\nframes 1\n"), 1);
}
} // namespace
