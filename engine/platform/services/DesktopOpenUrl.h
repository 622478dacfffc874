#pragma once
#include "engine/platform/services/OpenUrl.h"

namespace engine
{
// The system's browser, through SDL.
class DesktopOpenUrl : public OpenUrl
{
protected:
    bool OpenChecked(const std::string& address) override;
};
} // namespace engine
