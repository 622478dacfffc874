/*
 * Decides whether an address may go to the browser and passes it on only then. IsAllowed checks
 * for emptiness, bad characters, scheme and host in that order and stops at the first refusal.
 * Open logs that reason, or calls the subclass's OpenChecked.
 */
#include "engine/platform/services/OpenUrl.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cctype>

namespace engine
{
namespace
{
bool SchemeChar(char c, bool first)
{
    // The cast matters: isalpha and isdigit are undefined for a negative char.
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || (!first && (std::isdigit(u) || c == '+' || c == '-' || c == '.'));
}
} // namespace

bool OpenUrl::IsAllowed(std::string_view address, std::string* reason)
{
    auto refuse = [&](std::string why)
    {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (address.empty()) return refuse("Refusing to open an empty address");
    // Spaces and control characters have no place in an address; they are how arguments get smuggled in.
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    {
        // Log it with the odd characters masked, so the line stays one line.
        std::string shown(address);
        // Spaces stay as they are here; only control characters become '?'.
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
        return refuse("Refusing to open malformed address: " + shown);
    }
    const size_t colon = address.find(':');
    // A colon at index 0 means an empty scheme, refused like a missing colon.
    bool schemeOk = colon != std::string_view::npos && colon > 0;
    for (size_t i = 0; schemeOk && i < colon; ++i)
        schemeOk = SchemeChar(address[i], i == 0);
    if (!schemeOk) return refuse("Refusing to open address without a scheme: " + std::string(address));
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (scheme != "http" && scheme != "https")
        return refuse("Refusing to open address with scheme: " + scheme);
    const std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//")
        return refuse("Refusing to open address without a host: " + std::string(address));
    // Ends at the first /, ? or # after the slashes. With none, the length is npos - 2, which
    // substr cuts down to what is left.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // The host follows the last @: "user@host:80" gives "host:80", and "user@" gives an empty
    // host, which is refused.
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // A leading colon is a port without a host, as in ":80".
    if (host.empty() || host.front() == ':')
        return refuse("Refusing to open address without a host: " + std::string(address));
    return true;
}

bool OpenUrl::Open(std::string_view address)
{
    std::string why;
    if (!IsAllowed(address, &why))
    {
        Log::Warning(why);
        return false;
    }
    return OpenChecked(std::string(address));
}
} // namespace engine
