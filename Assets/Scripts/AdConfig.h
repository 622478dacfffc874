#pragma once
#include <string>
#include <string_view>

namespace Tessel::Scripts
{
// The ad network account: the application key and the rewarded placement id, set at configure time
// (TESSEL_AD_APP_KEY, TESSEL_AD_ZONE_ID). Empty when the build names none; the local network needs neither.
class AdConfig
{
public:
    static std::string AppKey();
    static std::string ZoneId();
    // 70 lowercase letters.
    static bool IsAppKey(std::string_view text);
    // 24 hexadecimal digits.
    static bool IsZoneId(std::string_view text);
    // Both empty, or both of the right form; logs which is wrong when not.
    static bool Check(std::string_view appKey, std::string_view zoneId);
};
} // namespace Tessel::Scripts
