#pragma once
#include "engine/platform/services/Share.h"

namespace engine
{
// Remembers what was shared; succeeds unless told it is unsupported.
class HeadlessShare : public Share
{
public:
    bool IsSupported() override { return _supported; }
    void ShareTexts(const std::vector<std::string>& texts, Completion completion) override;

    void SetSupported(bool supported) { _supported = supported; }
    // Each share as the joined text.
    const std::vector<std::string>& Shared() const { return _shared; }
    void Clear() { _shared.clear(); }

private:
    bool _supported = true;
    std::vector<std::string> _shared;
};
} // namespace engine
