#pragma once
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine
{
// Turns SDL events into the engine's: quit and application pause/focus → Application, window size →
// Screen, mouse / touch / keyboard / gamepad → Input (in engine screen pixels, origin bottom-left).
class EventPump
{
public:
    // The window and renderer are borrowed, for converting window points to drawing pixels; either may be
    // none.
    EventPump(SDL_Window* window, SDL_Renderer* renderer);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every pending event.
    void Poll();
    void Handle(const SDL_Event& event);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
