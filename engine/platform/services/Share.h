#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine
{
// Hands texts to whatever the platform shares with. The completion always runs once, with whether it worked.
class Share
{
public:
    using Completion = std::function<void(bool success)>;
    virtual ~Share() = default;
    virtual bool IsSupported() = 0;
    virtual void ShareTexts(const std::vector<std::string>& texts, Completion completion) = 0;

    // The texts one per line.
    static std::string Join(const std::vector<std::string>& texts);
};
} // namespace engine
