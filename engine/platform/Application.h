#pragma once
#include <functional>

namespace engine
{
// The application's state as the game sees it: paused (in the background or minimised), focused,
// and asked to quit. Changes reach the active scene's components through their application hooks.
class Application
{
public:
    // Asks the run to end after the current frame (window close, a quit button, a script's `quit`).
    static void Quit();
    static bool quitRequested();

    static bool isPaused();
    static bool isFocused();
    // Broadcast OnApplicationPause / OnApplicationFocus to the active scene when the state changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    // Runs at quit after the scene has heard OnApplicationQuit; handlers run in the order added.
    static void AddQuitHandler(std::function<void()> handler);
    // OnApplicationQuit to the active scene, then the quit handlers, then the preferences are flushed.
    // Runs once per run; later calls do nothing.
    static void Shutdown();

    // Back to running, focused, no quit request, no handlers (tests, a fresh run).
    static void Reset();
};
} // namespace engine
