/*
 * Owns the one set of platform services behind the Services accessors. S() builds it on first use
 * with the headless services; UseHeadless and UseDesktop replace every service in it, and the
 * callback registered with GlobalState puts a fresh headless set in its place.
 */
#include "engine/platform/services/Services.h"
#include "engine/core/GlobalState.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/DesktopHaptics.h"
#include "engine/platform/services/DesktopLocale.h"
#include "engine/platform/services/DesktopOpenUrl.h"
#include "engine/platform/services/DesktopShare.h"
#include "engine/platform/services/HeadlessHaptics.h"
#include "engine/platform/services/HeadlessLocale.h"
#include "engine/platform/services/HeadlessOpenUrl.h"
#include "engine/platform/services/HeadlessShare.h"
#include "engine/platform/services/LocalAdNetwork.h"
#include <memory>

namespace engine
{
namespace
{
// The defaults make Set{} a complete headless set. No pointer here may be left null, because the
// accessors dereference them without a check.
struct Set
{
    bool headless = true;
    std::unique_ptr<Haptics> haptics = std::make_unique<HeadlessHaptics>();
    std::unique_ptr<Share> share = std::make_unique<HeadlessShare>();
    std::unique_ptr<Locale> locale = std::make_unique<HeadlessLocale>();
    std::unique_ptr<OpenUrl> openUrl = std::make_unique<HeadlessOpenUrl>();
    std::unique_ptr<AdNetwork> ads = std::make_unique<LocalAdNetwork>();
    std::unique_ptr<Analytics> analytics = std::make_unique<Analytics>();
};

Set& S()
{
    static Set s;
    // A static initialiser, so the callback is registered once, on the first call. The lambda
    // needs no capture because `s` is static.
    [[maybe_unused]] static const bool registered = GlobalState::Register("services", [] { s = Set{}; });
    return s;
}
} // namespace

void Services::UseHeadless()
{
    Set& s = S();
    s.headless = true;
    s.haptics = std::make_unique<HeadlessHaptics>();
    s.share = std::make_unique<HeadlessShare>();
    s.locale = std::make_unique<HeadlessLocale>();
    s.openUrl = std::make_unique<HeadlessOpenUrl>();
    s.ads = std::make_unique<LocalAdNetwork>();
    s.analytics = std::make_unique<Analytics>();
}

// Each assignment destroys the service it replaces, so references and pointers taken earlier no
// longer hold. The ad network and analytics are new objects too, and start without their earlier
// state.
void Services::UseDesktop()
{
    Set& s = S();
    s.headless = false;
    s.haptics = std::make_unique<DesktopHaptics>();
    s.share = std::make_unique<DesktopShare>();
    s.locale = std::make_unique<DesktopLocale>();
    s.openUrl = std::make_unique<DesktopOpenUrl>();
    s.ads = std::make_unique<LocalAdNetwork>();
    s.analytics = std::make_unique<Analytics>();
}

// Puts a HeadlessLocale in place even on a desktop, with an empty country. Call it after
// UseDesktop or UseHeadless, as either one replaces the locale again.
void Services::OverrideLanguage(std::string code)
{
    auto locale = std::make_unique<HeadlessLocale>();
    locale->SetLanguage(std::move(code));
    S().locale = std::move(locale);
}

bool Services::isHeadless()
{
    return S().headless;
}
// Fetch the reference again rather than keep it: it lasts only until the service is replaced.
Haptics& Services::haptics()
{
    return *S().haptics;
}
Share& Services::share()
{
    return *S().share;
}
Locale& Services::locale()
{
    return *S().locale;
}
OpenUrl& Services::openUrl()
{
    return *S().openUrl;
}

AdNetwork& Services::ads()
{
    return *S().ads;
}
Analytics& Services::analytics()
{
    return *S().analytics;
}
LocalAdNetwork* Services::localAds()
{
    return dynamic_cast<LocalAdNetwork*>(S().ads.get());
}

// The cast gives null while another kind of haptics is in use.
HeadlessHaptics* Services::headlessHaptics()
{
    return dynamic_cast<HeadlessHaptics*>(S().haptics.get());
}
HeadlessShare* Services::headlessShare()
{
    return dynamic_cast<HeadlessShare*>(S().share.get());
}
// Not tied to isHeadless: after OverrideLanguage this is non-null on a desktop too.
HeadlessLocale* Services::headlessLocale()
{
    return dynamic_cast<HeadlessLocale*>(S().locale.get());
}
HeadlessOpenUrl* Services::headlessOpenUrl()
{
    return dynamic_cast<HeadlessOpenUrl*>(S().openUrl.get());
}
} // namespace engine
