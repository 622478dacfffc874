#pragma once
#include "engine/platform/services/Share.h"

namespace engine
{
// The desktop's share sheet is the clipboard: the texts go onto it, one per line.
class DesktopShare : public Share
{
public:
    // Needs the video subsystem (the clipboard belongs to the window system).
    bool IsSupported() override;
    void ShareTexts(const std::vector<std::string>& texts, Completion completion) override;
};
} // namespace engine
