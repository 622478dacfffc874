/*
 * Checks two parts of starting video: the environment variables in force while the window starts,
 * and the moment game controllers are looked for. The fixture saves the variables and makes a
 * runtime folder; each row then sets its own values, builds a VideoStartEnvironment in an inner
 * block, and compares the variables inside the block and after it. The last test opens a small SDL
 * window and pumps events twice to see which call starts the controller subsystem.
 */
#include "engine/platform/VideoStartEnvironment.h"
#include "engine/core/GlobalState.h"
#include "engine/platform/SdlPlatform.h"
#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace engine;

namespace
{
// SetUp saves the values in this order and TearDown matches them by index. A variable that a case
// changes has to be listed here to be put back.
constexpr const char* kNames[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XCOMPOSEFILE", "LC_ALL"};

std::optional<std::string> Get(const char* name)
{
    const char* v = std::getenv(name);
    // Keeps unset (nullopt) apart from set but empty, and copies the text because a later setenv
    // may invalidate the pointer.
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Keeps the variables the cases change and puts them back; gives each case an empty runtime folder.
class VideoStartEnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : kNames)
            saved.push_back(Get(name));
        // The process id keeps test processes running at the same time out of each other's folder.
        runtime = std::filesystem::temp_directory_path() / ("tessel-runtime-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtime);
    }
    void TearDown() override
    {
        for (size_t i = 0; i < saved.size(); ++i)
            Put(kNames[i], saved[i]);
        std::filesystem::remove_all(runtime);
    }
    // A listening socket where a user session's bus would be.
    void MakeBusSocket()
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (runtime / "bus").string();
        // Strictly less, so that the terminating zero written by strcpy fits as well.
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Closing the descriptor leaves the socket file on disk, so the path still exists when the
        // case looks for it.
        close(fd);
    }

    std::vector<std::optional<std::string>> saved;
    std::filesystem::path runtime;
};

TEST_F(VideoStartEnvironmentTest, NamesWhatIsMissingWhileStartingAndPutsItBack)
{
    using Value = std::optional<std::string>;
    const std::string desktopBus = "unix:path=/run/user/1000/bus";
    const Value noBus = VideoStartEnvironment::kNoBus, noTable = VideoStartEnvironment::kNoComposeTable,
                plain = VideoStartEnvironment::kPlainLocale;
    const struct
    {
        const char* what;
        // An empty optional means unset, while std::string() means set to an empty value.
        Value bus, compose, locale;
        bool busSocket;
        // Empty here means the variable must stay unset. That is the socket row: libdbus finds the
        // bus in the runtime folder by itself, so no address is put in its place.
        Value busWhileStarting, composeWhileStarting, localeWhileStarting;
    } cases[] = {
        {"nothing set: no bus, no table, the plain locale", {}, {}, {}, false, noBus, noTable, plain},
        {"set but empty counts as unset", std::string(), std::string(), std::string(), false, noBus, noTable,
         plain},
        {"a desktop's bus is kept", desktopBus, {}, {}, false, desktopBus, noTable, plain},
        {"a session's bus socket is found as libdbus finds it", {}, {}, {}, true, {}, noTable, plain},
        {"the player's own compose table is kept",
         {},
         std::string("/home/me/.XCompose"),
         {},
         false,
         noBus,
         std::string("/home/me/.XCompose"),
         plain},
        {"the player's own locale is kept",
         {},
         {},
         std::string("fa_IR.UTF-8"),
         false,
         noBus,
         noTable,
         std::string("fa_IR.UTF-8")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // bind fails on a path that already exists, and a socket left by an earlier row would look
        // like a session bus to the next. Removing a missing file is not an error.
        std::filesystem::remove(runtime / "bus");
        if (c.busSocket) MakeBusSocket();
        Put("XDG_RUNTIME_DIR", runtime.string());
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        Put("XCOMPOSEFILE", c.compose);
        Put("LC_ALL", c.locale);
        {
            // The constructor changes the variables and the destructor restores them, so
            // everything above must be set first and the block must end before the last three
            // checks. In the second row they must come back as empty strings, not as unset.
            const VideoStartEnvironment environment;
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.busWhileStarting);
            EXPECT_EQ(Get("XCOMPOSEFILE"), c.composeWhileStarting);
            EXPECT_EQ(Get("LC_ALL"), c.localeWhileStarting);
        }
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus);
        EXPECT_EQ(Get("XCOMPOSEFILE"), c.compose);
        EXPECT_EQ(Get("LC_ALL"), c.locale);
    }
}

// The window comes up without the pads; they are looked for once the first frame is through.
TEST(SdlPlatformStart, LooksForPadsAfterTheFirstFrame)
{
    GlobalState::ResetAll();
    {
        SdlPlatform platform(Vector2Int(64, 96), RendererChoice::Software);
        ASSERT_TRUE(platform.ok());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        platform.PumpEvents(); // the first frame's events
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        // This second call marks the first frame as done, and only now may the controller
        // subsystem start.
        platform.PumpEvents();
        EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    // The platform was destroyed at the end of the block and must have shut the controller
    // subsystem down with it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    GlobalState::ResetAll(); // the window set the screen's size
}
} // namespace
