/*
 * Plays vibration patterns on a game controller with rumble. Vibrate splits a pattern into an
 * immediate pulse and delayed calls, whose ids stay in _pending so that Cancel can stop them;
 * Controller finds the device and caches it.
 */
#include "engine/platform/services/DesktopHaptics.h"
#include "engine/core/Log.h"
#include "engine/routine/DelayedCall.h"
#include <SDL.h>
#include <algorithm>

namespace engine
{
DesktopHaptics::~DesktopHaptics()
{
    // The delayed calls capture this, so they must not outlive the object.
    for (int id : _pending)
        DelayedCall::Kill(id);
    if (_controller) SDL_GameControllerClose(_controller);
    if (_initedSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* DesktopHaptics::Controller()
{
    if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
    // The cached pad was unplugged: its handle is released and the search starts again.
    if (_controller)
    {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
        // Remembered so the destructor quits the subsystem only if this object started it.
        _initedSubsystem = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (gc && SDL_GameControllerHasRumble(gc))
        {
            _controller = gc;
            break;
        }
        if (gc) SDL_GameControllerClose(gc);
    }
    return _controller;
}

bool DesktopHaptics::CanVibrate()
{
    return Controller() != nullptr;
}

bool DesktopHaptics::Rumble(int64_t ms)
{
    SDL_GameController* gc = Controller();
    if (!gc) return false;
    // The cap of 60000 ms also makes a huge 64-bit duration fit SDL's 32-bit argument.
    if (SDL_GameControllerRumble(gc, 0xFFFF, 0xFFFF, Uint32(std::min<int64_t>(ms, 60000))) != 0)
    {
        Log::Warning(std::string("Rumble failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopHaptics::Vibrate(const std::vector<int64_t>& pattern, int repeat)
{
    if (!IsValidPattern(pattern, repeat) || !CanVibrate()) return false;
    Cancel();
    bool started = true;
    int64_t at = 0;
    // Entries alternate wait and pulse: {0, 100, 50, 200} rumbles now for 100 ms, then for 200 ms
    // at 150 ms. A last wait without a pulse is ignored.
    for (size_t i = 0; i + 1 < pattern.size(); i += 2)
    {
        at += pattern[i];
        const int64_t pulse = pattern[i + 1];
        if (pulse > 0)
        {
            if (at == 0)
                started = Rumble(pulse);
            else
                _pending.push_back(DelayedCall::Run(
                    float(at) / 1000.0f, [this, pulse] { Rumble(pulse); }, nullptr, true));
        }
        at += pulse;
    }
    // Reflects the immediate pulse only; a pattern that begins with a wait returns true.
    return started;
}

void DesktopHaptics::Cancel()
{
    for (int id : _pending)
        DelayedCall::Kill(id);
    _pending.clear();
    // Uses the cached pad directly, so cancelling never searches for one.
    if (_controller) SDL_GameControllerRumble(_controller, 0, 0, 0);
}
} // namespace engine
