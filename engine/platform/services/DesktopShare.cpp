/*
 * Shares by putting the joined texts on the clipboard, then reports the result through the
 * completion before ShareTexts returns.
 */
#include "engine/platform/services/DesktopShare.h"
#include "engine/core/Log.h"
#include <SDL.h>

namespace engine
{
bool DesktopShare::IsSupported()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void DesktopShare::ShareTexts(const std::vector<std::string>& texts, Completion completion)
{
    // Stays false on both failure paths, so the one call at the end reports every outcome.
    bool ok = false;
    if (!IsSupported())
        Log::Warning("Sharing is not available without a window");
    else if (SDL_SetClipboardText(Join(texts).c_str()) != 0)
        Log::Warning(std::string("Could not copy the shared text to the clipboard: ") + SDL_GetError());
    else
    {
        Log::Info("Shared text copied to the clipboard");
        ok = true;
    }
    if (completion) completion(ok);
}
} // namespace engine
