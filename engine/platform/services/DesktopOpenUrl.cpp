/*
 * Hands an address that OpenUrl::Open has already checked to SDL, and logs whether SDL accepted
 * it.
 */
#include "engine/platform/services/DesktopOpenUrl.h"
#include "engine/core/Log.h"
#include <SDL.h>

namespace engine
{
bool DesktopOpenUrl::OpenChecked(const std::string& address)
{
    if (SDL_OpenURL(address.c_str()) != 0)
    {
        Log::Warning("Could not open address " + address + ": " + SDL_GetError());
        return false;
    }
    Log::Info("Opened address " + address);
    return true;
}
} // namespace engine
