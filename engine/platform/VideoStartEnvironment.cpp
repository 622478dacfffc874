/*
 * Overrides environment variables for the object's lifetime: the constructor notes each old value
 * in _set before replacing it, and the destructor puts them back from that list. Outside Linux
 * nothing is changed, so the list stays empty.
 */
#include "engine/platform/VideoStartEnvironment.h"
#include <cstdlib>
#include <filesystem>

namespace engine
{
namespace
{
bool Named(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

VideoStartEnvironment::VideoStartEnvironment()
{
#if defined(__linux__)
    if (!SessionBusNamed()) SetWhileStarting("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    SetWhileStarting("XCOMPOSEFILE", kNoComposeTable);
    SetWhileStarting("LC_ALL", kPlainLocale);
#endif
}

VideoStartEnvironment::~VideoStartEnvironment()
{
    // An empty optional means the variable did not exist, which differs from one set to an empty
    // string.
    for (const auto& [name, was] : _set)
        if (was)
            setenv(name.c_str(), was->c_str(), 1);
        else
            unsetenv(name.c_str());
}

bool VideoStartEnvironment::SessionBusNamed()
{
    if (Named("DBUS_SESSION_BUS_ADDRESS")) return true;
    // Where a user session's bus listens when the address is not passed down (libdbus looks there too).
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    // The error_code overload makes a missing path give false instead of throwing.
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

void VideoStartEnvironment::SetWhileStarting(const char* name, const char* value)
{
    if (Named(name)) return;
    const char* was = std::getenv(name); // set but empty
    // The old value is copied because setenv may invalidate the pointer getenv returned.
    _set.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
    setenv(name, value, 1);
}
} // namespace engine
