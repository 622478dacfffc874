/*
 * Turns a request for a vibration into a pulse on the platform and keeps a short log of the
 * outcomes. TriggerHapticFeedback checks the player's setting, then TryHapticFeedback checks
 * support and hands the Pattern to Vibration. The log is one queue shared by all instances, which
 * DumpState lists beside the current setting and support.
 */
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "Scripts/System/Haptic/Vibration.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/platform/services/Haptics.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::System
{
namespace
{
std::deque<HapticFeedback::Request>& Recent()
{
    static std::deque<HapticFeedback::Request> recent;
    // A static initialiser runs once, so the clearing callback is registered on the first call and
    // not again.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("haptic requests", [] { recent.clear(); });
    return recent;
}

HapticFeedback::Outcome Remember(HapticFeedback::HapticForce force, HapticFeedback::Outcome outcome)
{
    auto& recent = Recent();
    recent.push_back({force, outcome});
    // The 17th request pushes out the oldest, leaving 16.
    while (recent.size() > HapticFeedback::kRecentCount)
        recent.pop_front();
    return outcome;
}
} // namespace

HapticFeedback::Outcome HapticFeedback::TriggerHapticFeedback(HapticForce force)
{
    if (!IsVibrationEnabled()) return Remember(force, Outcome::Off);
    if (TryHapticFeedback(force)) return Remember(force, Outcome::Vibrated);
    engine::Log::Info("Haptic feedback not available - system unsupported or permission denied");
    return Remember(force, Outcome::NotVibrated);
}

bool HapticFeedback::IsVibrationEnabled()
{
    // An absent key counts as off, whatever GetFloat would give for it.
    return engine::PlayerPrefs::HasKey(VibrationPrefKey) &&
           engine::PlayerPrefs::GetFloat(VibrationPrefKey) > 0;
}

bool HapticFeedback::IsSystemSupported()
{
    return engine::Services::haptics().CanVibrate();
}

std::vector<int64_t> HapticFeedback::Pattern(HapticForce force)
{
    switch (force)
    {
    case HapticForce::Heavy:
        return {0, 200};
    case HapticForce::Medium:
        return {0, 100};
    default:
        return {0, 50};
    }
}

// Checks neither the setting nor adds to the log; a caller that needs both goes through
// TriggerHapticFeedback.
bool HapticFeedback::TryHapticFeedback(HapticForce force)
{
    if (!IsSystemSupported()) return false;
    // The repeat value -1 plays the pattern once.
    if (Vibration::Vibrate(Pattern(force), -1)) return true;
    engine::Log::Warning("Haptic feedback failed: the platform did not start the vibration");
    return false;
}

// Refers to the live queue: later requests and ClearRecent change what the caller sees, so copy it
// to keep a snapshot.
const std::deque<HapticFeedback::Request>& HapticFeedback::RecentRequests()
{
    return Recent();
}

void HapticFeedback::ClearRecent()
{
    Recent().clear();
}

const char* HapticFeedback::OutcomeName(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::Vibrated:
        return "vibrated";
    case Outcome::NotVibrated:
        return "not vibrated";
    default:
        return "off";
    }
}

const char* HapticFeedback::ForceName(HapticForce force)
{
    switch (force)
    {
    case HapticForce::Heavy:
        return "Heavy";
    case HapticForce::Medium:
        return "Medium";
    default:
        return "Light";
    }
}

void HapticFeedback::DumpState(nlohmann::json& state) const
{
    nlohmann::json list = nlohmann::json::array();
    for (const Request& r : Recent())
        list.push_back({{"force", ForceName(r.force)}, {"outcome", OutcomeName(r.outcome)}});
    state["vibrations"] = std::move(list);
    state["vibrationOn"] = IsVibrationEnabled();
    state["vibrationSupported"] = IsSystemSupported();
}
} // namespace Tessel::Scripts::System
