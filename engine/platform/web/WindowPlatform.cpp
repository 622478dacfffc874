/*
 * Opens the platform for a web page, giving null when the page did not come up properly.
 */
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/web/WebPlatform.h"

namespace engine
{
std::unique_ptr<Platform> WindowPlatform::Open(const AppOptions& options)
{
    auto page = std::make_unique<WebPlatform>(options.renderer);
    if (!page->ok()) return nullptr;
    return page;
}
} // namespace engine
