/*
 * Checks how Application turns pause, focus and shutdown calls into component callbacks, and how
 * SceneCatalog builds scenes by name. A listener on a game object records the callbacks as words
 * in the order they arrive, and the tests compare that record with the calls they made. Failures
 * inside quit handlers and scene builders are checked through the captured log.
 */
#include "engine/platform/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/SceneCatalog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/core/EngineFixture.h"
#include <filesystem>
#include <unistd.h>
#define TESSEL_TEST_PREFS 1

using namespace engine;

namespace
{
class Listener : public Component
{
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

class ApplicationTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The base set-up runs before the object is made, and one frame passes afterwards, so each
        // test starts with a listener that has been through a frame.
        listener = GameObject::Create("L")->AddComponent<Listener>();
        Frames(1);
    }
    Listener* listener = nullptr;
};

TEST_F(ApplicationTest, PauseAndFocusBroadcastOnlyOnChange)
{
    // Minimising and a background event both pause: the scene hears it once.
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetFocused(false);
    Application::SetPaused(false);
    Application::SetFocused(true);
    Application::SetFocused(true);
    // Six calls leave four entries: the repeated pause and the repeated focus add nothing. Blur
    // arrives although the game is already paused, so focus is tracked apart from pause.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, ShutdownBroadcastsQuitThenRunsHandlersOnce)
{
    std::vector<std::string> order;
    // Records how many callbacks the listener had by then, so "handler:1" proves that quit was
    // broadcast before the handlers ran.
    Application::AddQuitHandler([&]
                                { order.push_back("handler:" + std::to_string(listener->calls.size())); });
    // Throws between two working handlers; "after" in the result shows that one failure does not
    // stop the rest.
    Application::AddQuitHandler([] { throw std::runtime_error("boom"); });
    Application::AddQuitHandler([&] { order.push_back("after"); });
    LogCapture log;
    EXPECT_FALSE(Application::quitRequested());
    Application::Shutdown();
    Application::Shutdown();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"quit"});
    EXPECT_EQ(order, (std::vector<std::string>{"handler:1", "after"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "quit handler failed: boom"));
    EXPECT_TRUE(Application::quitRequested());
}

#if TESSEL_TEST_PREFS
TEST_F(ApplicationTest, ShutdownFlushesUnsavedPreferences)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("tessel_quit_prefs_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 120); // never saved by the game
    Application::Shutdown();
    // Opening the folder again makes the value come from disk, not from what SetInt left in
    // memory.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
    PlayerPrefs::Close();
    // Leaves the folder for an in-memory store before the folder is deleted.
    PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(dir);
}
#endif

TEST_F(ApplicationTest, SceneCatalogBuildsByNameAndNamesTheKnownOnes)
{
    SceneCatalog catalog;
    std::string built;
    catalog.Register("game", [&](const SceneContext& c) { built = "game " + c.level; });
    catalog.Register("gallery", [&](const SceneContext&) { built = "gallery"; });
    catalog.Register("broken", [](const SceneContext&) { throw std::runtime_error("no content"); });
    SceneContext ctx;
    ctx.level = "Levels/Level_1";
    EXPECT_TRUE(catalog.Build("game", ctx));
    EXPECT_EQ(built, "game Levels/Level_1");
    LogCapture log;
    EXPECT_FALSE(catalog.Build("menu", ctx));
    // The known names come out in alphabetical order, not in the order of registration.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown scene 'menu'; known scenes: broken, gallery, game"));
    EXPECT_FALSE(catalog.Build("broken", ctx));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "building scene 'broken' failed: no content"));
}
} // namespace
