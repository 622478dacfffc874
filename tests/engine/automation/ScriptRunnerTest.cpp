/*
 * Runs whole scripts and checks what the scene saw in each frame, what reached the host's hooks,
 * and the exit code. Every Run makes a new runner, but the scene, its recorder and the engine's
 * time carry on between runs within one test, so a test with several runs clears the recorder or
 * counts the earlier frames too. A command that cannot do its work makes the run return
 * kExitOutputFailed, while the commands after it still run.
 */
#include "AutomationFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace
{
using ScriptRunnerTest = AutomationFixture;

TEST_F(ScriptRunnerTest, FramesAndWaitsRunTheRightNumberOfFrames)
{
    // A wait becomes its seconds divided by the step, rounded up: 0.5 s at 1/60 is 30 frames, and
    // 0.55 s at 0.1 is 5.5, so 6. Rounding error must not turn 0.5 s at 0.1 into a sixth frame.
    // Commands after quit are not run.
    const struct
    {
        const char* script;
        float dt;
        size_t frames;
    } cases[] = {
        {"frames 5", 1.0f / 60, 5}, {"wait 0.5", 1.0f / 60, 30}, {"wait 0.5", 0.1f, 5},
        {"wait 0.55", 0.1f, 6}, // a part frame still runs
        {"wait 0", 1.0f / 60, 0},   {"frames 0", 1.0f / 60, 0},  {"frames 2\nquit\nframes 9", 1.0f / 60, 2},
        {"", 1.0f / 60, 0},
    };
    for (const auto& c : cases)
    {
        // All cases share one recorder, so the frames of the case before have to go first.
        recorder->frames.clear();
        EXPECT_EQ(Run(c.script, Host(c.dt)), ScriptRunner::kExitOk) << c.script;
        EXPECT_EQ(recorder->frames.size(), c.frames) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ClockMovesTheWallClockWithoutRunningFrames)
{
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{23};
    WallClock::Set(start);
    recorder->frames.clear();
    // The shifts add up: 86400 + 90 - 3600 = 82890 seconds, which is 23 hours and 90 seconds. From
    // 23:00 that also carries the clock past midnight.
    EXPECT_EQ(Run("clock +1d\nclock +90s\nclock -1h"), ScriptRunner::kExitOk);
    EXPECT_TRUE(recorder->frames.empty());
    EXPECT_EQ(WallClock::LocalNow(), start + std::chrono::hours{23} + std::chrono::seconds{90});
}

TEST_F(ScriptRunnerTest, GameTimeFollowsTheFixedStep)
{
    Run("wait 0.5", Host(0.1f));
    // Five steps of 0.1f do not add up to exactly 0.5, hence the tolerance.
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(ScriptRunnerTest, MouseCommandsUseWindowPixelsFromTheTopLeft)
{
    // Each pointer command runs a frame of its own, so three commands give three frames without
    // any "frames" line. Window y turns into screen y as 100 - y, so 20 becomes 80.
    Run("down 10 20\nmove 30 40\nup 35 45");
    ASSERT_EQ(recorder->frames.size(), 3u);
    const auto& f = recorder->frames;
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].mouse, Vector2(10, kHeight - 20));
    EXPECT_TRUE(f[1].held);
    // The down flag lasts for one frame only; after that the button is just held.
    EXPECT_FALSE(f[1].down);
    EXPECT_EQ(f[1].mouse, Vector2(30, kHeight - 40));
    EXPECT_TRUE(f[2].up);
    EXPECT_EQ(f[2].mouse, Vector2(35, kHeight - 45));
}

TEST_F(ScriptRunnerTest, DownAndUpInsideTheTargetIsAClick)
{
    // The target spans screen y 10..30, which is window y 70..90.
    Run("down 60 80\nup 65 75\ndown 60 20\nup 60 20\ndown 60 85\nup 89 71");
    // The first pair lands at screen (60, 20) and (65, 25), the third at (60, 15) and (89, 29),
    // all inside. The second is at y 80, above the target, so two clicks count.
    EXPECT_EQ(target->clicks, 2);
}

TEST_F(ScriptRunnerTest, ClickPressesAtTheCentreOfTheObjectsRectangle)
{
    EXPECT_EQ(Run("click Root/Play Button"), ScriptRunner::kExitOk);
    EXPECT_EQ(target->clicks, 1);
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].down);
    // The rectangle {50, 10, 40, 20} has its centre at 50 + 40 / 2 = 70 and 10 + 20 / 2 = 20. The
    // press and the release take one frame each.
    EXPECT_EQ(recorder->frames[0].mouse, Vector2(70, 20));
    EXPECT_TRUE(recorder->frames[1].up);
}

TEST_F(ScriptRunnerTest, ClickWithoutATargetFailsTheRunButGoesOn)
{
    LogCapture log;
    EXPECT_EQ(Run("click Root/Nothing\nclick Root\nframes 3"), ScriptRunner::kExitOutputFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "click: no object at 'Root/Nothing' (line 1)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "click: 'Root' has no screen rectangle (line 2)"));
    // A click that fails runs no frames, so only the three asked for afterwards are recorded.
    EXPECT_EQ(recorder->frames.size(), 3u);
    EXPECT_EQ(target->clicks, 0);
}

TEST_F(ScriptRunnerTest, DragInterpolatesOneMoveAFrame)
{
    // 0.05 s at 1/60 is 3 frames of movement, between the press frame and the release frame.
    Run("drag 0 50 60 80 0.05");
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].mouse, Vector2(0, 50));
    // Each move covers a third of the way, (20, 10) in window pixels. The first ends at window
    // (20, 60), which is screen (20, 40), and the last reaches the end point exactly.
    EXPECT_EQ(f[1].mouse, Vector2(20, 40));
    EXPECT_EQ(f[2].mouse, Vector2(40, 30));
    EXPECT_EQ(f[3].mouse, Vector2(60, 20));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(f[i].held && !f[i].down && !f[i].up) << i;
    EXPECT_TRUE(f[4].up);
    EXPECT_EQ(f[4].mouse, Vector2(60, 20));
}

TEST_F(ScriptRunnerTest, ZeroLengthDragStillMovesOnce)
{
    Run("drag 0 0 10 0 0");
    // Zero seconds would come to no move frames at all, but one is always run between press and
    // release, so that the pointer is seen at the end point while held.
    ASSERT_EQ(recorder->frames.size(), 3u);
    EXPECT_EQ(recorder->frames[1].mouse, Vector2(10, kHeight));
}

TEST_F(ScriptRunnerTest, KeyIsDownThenUpAFrameLater)
{
    // The key command takes two frames, press and release. The extra frame shows that no key flag
    // stays set afterwards.
    Run("key space\nframes 1");
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 3u);
    EXPECT_TRUE(f[0].keyDown && f[0].keyHeld);
    EXPECT_TRUE(f[1].keyUp && !f[1].keyHeld);
    EXPECT_FALSE(f[2].keyUp || f[2].keyDown || f[2].keyHeld);
}

TEST_F(ScriptRunnerTest, TouchCommandsDriveOneFingerThroughItsPhases)
{
    // The plain frame between began and moved shows that a finger left alone is reported as
    // Stationary. The last one shows that an ended touch is gone a frame later.
    Run("touch 4 began 10 10\nframes 1\ntouch 4 moved 20 30\ntouch 4 ended 20 30\nframes 1");
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 5u);
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                   TouchPhase::Ended};
    for (int i = 0; i < 4; ++i)
    {
        // Asserted rather than expected, because the lines below read the first touch.
        ASSERT_EQ(f[i].touches.size(), 1u) << i;
        EXPECT_EQ(f[i].touches[0].fingerId, 4);
        EXPECT_EQ(f[i].touches[0].phase, expected[i]) << i;
    }
    EXPECT_EQ(f[0].touches[0].position, Vector2(10, 90));
    EXPECT_EQ(f[2].touches[0].position, Vector2(20, 70));
    EXPECT_TRUE(f[4].touches.empty());
}

TEST_F(ScriptRunnerTest, PauseAndResumeReachTheScene)
{
    Run("pause\nframes 1\nresume");
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
    // Neither pause nor resume runs a frame, and a frame asked for during the pause still runs, so
    // exactly one is recorded.
    EXPECT_EQ(recorder->frames.size(), 1u);
}

TEST_F(ScriptRunnerTest, HostHooksAreUsed)
{
    std::vector<std::string> calls;
    auto host = Host();
    host.setPaused = [&](bool p) { calls.push_back(p ? "pause" : "resume"); };
    host.screenshot = [&](const std::string& f)
    {
        calls.push_back("shot " + f);
        return true;
    };
    // Returning false marks the output as failed, yet the resume after it must still arrive.
    host.writePrefs = [&](const std::string& f)
    {
        calls.push_back("prefs " + f);
        return false;
    };
    EXPECT_EQ(Run("pause\nscreenshot a b.png\nprefs p.json\nresume", host), ScriptRunner::kExitOutputFailed);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "shot a b.png", "prefs p.json", "resume"}));
    EXPECT_TRUE(recorder->pauses.empty()) << "the host's pause replaces the default";
}

TEST_F(ScriptRunnerTest, ScreenshotWithoutARendererFailsTheRun)
{
    LogCapture log;
    // The host from Host() sets no screenshot hook, so the command fails while the frames after it
    // still run.
    EXPECT_EQ(Run("screenshot /tmp/never.png\nframes 2"), ScriptRunner::kExitOutputFailed);
    EXPECT_EQ(recorder->frames.size(), 2u);
}

TEST_F(ScriptRunnerTest, AQuitRequestEndsTheRun)
{
    auto host = Host();
    // Becomes true after the fourth frame, in the middle of the first command, so a running
    // command has to stop early and the second must not start.
    host.quitRequested = [&] { return recorder->frames.size() >= 4; };
    Run("frames 10\nframes 10", host);
    EXPECT_EQ(recorder->frames.size(), 4u);
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneToAFile)
{
    // The process id keeps test processes that run side by side from sharing one file.
    const auto path = (std::filesystem::temp_directory_path() /
                       ("tessel_runner_dump_" + std::to_string(getpid()) + ".json"))
                          .string();
    // A file left by an earlier run must not pass for this run's output.
    std::filesystem::remove(path);
    EXPECT_EQ(Run("click Root/Play Button\ndump " + path), ScriptRunner::kExitOk);
    std::ifstream in(path);
    ASSERT_TRUE(in);
    const auto j = nlohmann::json::parse(in);
    // The click took two frames and the dump adds none.
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["screen"], nlohmann::json::array({200, 100}));
    // Objects are listed in hierarchy order, so index 1 is the button, right after Root.
    EXPECT_EQ(j["objects"][1]["state"]["clicks"], 1);
    std::filesystem::remove(path);
}

TEST_F(ScriptRunnerTest, DumpToAnUnwritablePathFails)
{
    LogCapture log;
    EXPECT_EQ(Run("dump /nonexistent/dir/d.json"), ScriptRunner::kExitOutputFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dump: cannot write /nonexistent/dir/d.json"));
}

TEST_F(ScriptRunnerTest, ResizeChangesTheScreenForTheCommandsThatFollow)
{
    // This host has no resize hook, and the new size still reaches Screen. It is wider than tall,
    // hence landscape.
    EXPECT_EQ(Run("resize 960 540\nframes 1", Host(1.0f / 60)), ScriptRunner::kExitOk);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_EQ(Screen::orientation(), Orientation::Landscape);

    ScriptHost refusing = Host(1.0f / 60);
    refusing.resize = [](int, int) { return false; };
    LogCapture log;
    EXPECT_EQ(Run("resize 540 960\nframes 1", refusing), ScriptRunner::kExitOutputFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "resize: the window could not take resize 540 960"));
    // One frame comes from each of the two runs, since the recorder is not cleared between them.
    EXPECT_EQ(recorder->frames.size(), 2u) << "the run goes on";
}
} // namespace
