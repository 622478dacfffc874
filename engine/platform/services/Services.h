#pragma once
#include <string>

namespace engine
{
class Haptics;
class Share;
class Locale;
class OpenUrl;
class HeadlessHaptics;
class HeadlessShare;
class HeadlessLocale;
class HeadlessOpenUrl;
class AdNetwork;
class LocalAdNetwork;
class Analytics;

// The platform services the game reaches: vibration, sharing, the system language, opening an address,
// rewarded videos and analytics. Headless until the app shell picks the desktop ones at start-up; both
// serve videos from the local ad network and keep analytics on this machine.
class Services
{
public:
    static void UseHeadless();
    static void UseDesktop();
    static bool isHeadless();
    // The system language reported from now on, whatever the system says (--lang).
    static void OverrideLanguage(std::string code);

    static Haptics& haptics();
    static Share& share();
    static Locale& locale();
    static OpenUrl& openUrl();
    static AdNetwork& ads();
    static Analytics& analytics();

    // The headless services while they are in use (tests and scripts set and read them), else none.
    static HeadlessHaptics* headlessHaptics();
    static HeadlessShare* headlessShare();
    static HeadlessLocale* headlessLocale();
    static HeadlessOpenUrl* headlessOpenUrl();
    // The local ad network while it serves (always, on a desktop), else none.
    static LocalAdNetwork* localAds();
};
} // namespace engine
