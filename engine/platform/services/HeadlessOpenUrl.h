#pragma once
#include "engine/platform/services/OpenUrl.h"
#include <vector>

namespace engine
{
// Opens nothing; remembers the addresses that passed the check.
class HeadlessOpenUrl : public OpenUrl
{
public:
    const std::vector<std::string>& Opened() const { return _opened; }
    void Clear() { _opened.clear(); }

protected:
    bool OpenChecked(const std::string& address) override
    {
        _opened.push_back(address);
        return true;
    }

private:
    std::vector<std::string> _opened;
};
} // namespace engine
