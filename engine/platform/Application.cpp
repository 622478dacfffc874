/*
 * Keeps the run's pause, focus and quit state in one static record, reached through S() by all the
 * methods. The setters ignore an unchanged value and store a new one before telling the active
 * scene, so a hook that asks Application sees the new state. Shutdown goes from scene to quit
 * handlers to preferences.
 */
#include "engine/platform/Application.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include <exception>
#include <vector>

namespace engine
{
namespace
{
struct State
{
    bool quit = false;
    bool paused = false;
    bool focused = true;
    bool shutDown = false;
    std::vector<std::function<void()>> quitHandlers;
};

State& S()
{
    static State s;
    // Being static, this registers once, at the first use of the state; the callback also drops
    // the quit handlers.
    [[maybe_unused]] static const bool registered = GlobalState::Register("application", [] { s = State{}; });
    return s;
}
} // namespace

void Application::Quit()
{
    S().quit = true;
}
bool Application::quitRequested()
{
    return S().quit;
}
bool Application::isPaused()
{
    return S().paused;
}
bool Application::isFocused()
{
    return S().focused;
}

void Application::SetPaused(bool paused)
{
    if (S().paused == paused) return;
    S().paused = paused;
    if (Scene* s = Scene::Active()) s->BroadcastApplicationPause(paused);
}

void Application::SetFocused(bool focused)
{
    if (S().focused == focused) return;
    S().focused = focused;
    if (Scene* s = Scene::Active()) s->BroadcastApplicationFocus(focused);
}

void Application::AddQuitHandler(std::function<void()> handler)
{
    S().quitHandlers.push_back(std::move(handler));
}

void Application::Shutdown()
{
    if (S().shutDown) return;
    // Raised before the broadcast, so a hook or handler that calls Shutdown again returns at once.
    S().shutDown = true;
    S().quit = true;
    if (Scene* s = Scene::Active()) s->BroadcastApplicationQuit();
    for (auto& h : S().quitHandlers)
    {
        try
        {
            h();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("quit handler failed: ") + e.what());
        }
    }
    PlayerPrefs::Close();
}

void Application::Reset()
{
    S() = State{};
}
} // namespace engine
