#pragma once
#include "engine/platform/AppOptions.h"
#include "engine/platform/Platform.h"
#include <memory>

namespace engine
{
// The platform a player's run opens: the desktop's SDL window, or in a browser the page's canvas.
class WindowPlatform
{
public:
    // None when no window could be opened (the reason is logged).
    static std::unique_ptr<Platform> Open(const AppOptions& options);
};
} // namespace engine
