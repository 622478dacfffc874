#pragma once

namespace engine
{
// The game's "quit" button: asks the app shell to end the run after the current frame.
// The same on every platform; the shell reads Application::quitRequested.
class ApplicationQuit
{
public:
    static void Request();
    static bool requested();
    // How many times the game asked since start (tests).
    static int requestCount();
    static void Reset();
};
} // namespace engine
