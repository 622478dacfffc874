/*
 * Counts quit requests and passes each on to Application, which holds the actual quit flag.
 */
#include "engine/platform/services/ApplicationQuit.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine
{
namespace
{
int g_requests = 0;
// Initialised for its side effect: it hands GlobalState the function that zeroes the count. Reset
// leaves Application's flag as it is.
[[maybe_unused]] const bool g_registered =
    GlobalState::Register("quit requests", [] { ApplicationQuit::Reset(); });
} // namespace

void ApplicationQuit::Request()
{
    ++g_requests;
    Log::Info("Quit requested");
    Application::Quit();
}

bool ApplicationQuit::requested()
{
    return Application::quitRequested();
}
int ApplicationQuit::requestCount()
{
    return g_requests;
}
void ApplicationQuit::Reset()
{
    g_requests = 0;
}
} // namespace engine
