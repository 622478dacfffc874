#pragma once
#include <string>
#include <string_view>

namespace engine
{
// Opens a web address in the user's browser. Only http and https addresses with a host go out
// (the scheme in any case); anything else is refused with a warning, so content or saved data can never
// make the game launch a file, a script or another program.
class OpenUrl
{
public:
    virtual ~OpenUrl() = default;
    // True when the address was handed to the browser.
    bool Open(std::string_view address);
    // The check alone; `reason` says why not.
    static bool IsAllowed(std::string_view address, std::string* reason = nullptr);

protected:
    virtual bool OpenChecked(const std::string& address) = 0;
};
} // namespace engine
