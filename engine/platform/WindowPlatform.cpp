/*
 * Opens the SDL window with the size and renderer the options ask for, giving null when it ends up
 * without a renderer.
 */
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine
{
std::unique_ptr<Platform> WindowPlatform::Open(const AppOptions& options)
{
    auto window = std::make_unique<SdlPlatform>(options.size, options.renderer);
    if (!window->ok()) return nullptr;
    return window;
}
} // namespace engine
