#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
// The environment SDL's video start-up runs in, put back as it was when this goes out of scope.
// - With no session bus named (DBUS_SESSION_BUS_ADDRESS unset, no $XDG_RUNTIME_DIR/bus socket), libdbus would
//   fork and exec "dbus-launch --autolaunch" along the PATH to start one; the bus is named as unusable
//   instead, so SDL goes on without D-Bus at once. A desktop that has a bus names it and is left alone.
// - The game takes no text, so X's input method needs no compose table: XCOMPOSEFILE (unless set) names an
//   empty one, and the locale's table is not parsed at every start.
// - For the same reason the input method opens in the plain "C" locale (LC_ALL, unless set): SDL would load
//   the environment's locale and X's tables for it, about a millisecond, only to put "C" back after. The
//   game's language is read from the environment later, as it stands.
class VideoStartEnvironment
{
public:
    VideoStartEnvironment();
    ~VideoStartEnvironment();
    VideoStartEnvironment(const VideoStartEnvironment&) = delete;
    VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

    // Whether libdbus finds a session bus without starting one, as the environment stands now.
    static bool SessionBusNamed();

    static constexpr const char* kNoBus = "disabled:";
    static constexpr const char* kNoComposeTable = "/dev/null";
    static constexpr const char* kPlainLocale = "C";

private:
    void SetWhileStarting(const char* name, const char* value);
    std::vector<std::pair<std::string, std::optional<std::string>>> _set; // name, value before
};
} // namespace engine
