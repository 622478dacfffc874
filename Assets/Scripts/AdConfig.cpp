/*
 * Supplies the two ad account strings built into the program and judges whether a pair of them has
 * the right form. Check is the gate: it accepts a pair that is wholly empty and otherwise holds
 * each value to its own form test, so a half-filled account fails.
 */
#include "Assets/Scripts/AdConfig.h"
#include "engine/core/Log.h"
#include <algorithm>

#ifndef TESSEL_AD_APP_KEY
#define TESSEL_AD_APP_KEY ""
#endif
#ifndef TESSEL_AD_ZONE_ID
#define TESSEL_AD_ZONE_ID ""
#endif

namespace Tessel::Scripts
{
std::string AdConfig::AppKey()
{
    return TESSEL_AD_APP_KEY;
}

std::string AdConfig::ZoneId()
{
    return TESSEL_AD_ZONE_ID;
}

bool AdConfig::IsAppKey(std::string_view text)
{
    return text.size() == 70 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool AdConfig::IsZoneId(std::string_view text)
{
    return text.size() == 24 && std::all_of(text.begin(), text.end(),
                                            [](char c) {
                                                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                                                       (c >= 'A' && c <= 'F');
                                            });
}

bool AdConfig::Check(std::string_view appKey, std::string_view zoneId)
{
    // With only one value set this shortcut is not taken, and the empty one then fails its length
    // test.
    if (appKey.empty() && zoneId.empty()) return true;
    // The values themselves stay out of the log: they belong to the publisher's account.
    bool ok = true;
    if (!IsAppKey(appKey))
    {
        engine::Log::Error("ad account: the application key is not 70 lowercase letters");
        ok = false;
    }
    // Tested even when the key has already failed, so one run can log both messages.
    if (!IsZoneId(zoneId))
    {
        engine::Log::Error("ad account: the rewarded placement id is not 24 hexadecimal digits");
        ok = false;
    }
    return ok;
}
} // namespace Tessel::Scripts
