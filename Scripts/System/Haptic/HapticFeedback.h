#pragma once
#include "engine/core/Component.h"
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace Tessel::Scripts::System
{
// Short vibrations for a button press and a dropped piece. On only while "VibrationLevel" is above 0 and
// the platform can vibrate; the strength picks the pulse length, not the amplitude.
class HapticFeedback : public engine::Component
{
public:
    enum class HapticForce : int
    {
        Light = 0,
        Medium = 1,
        Heavy = 2,
    };

    // What one request came to: the setting was off, the service vibrated, or it could not.
    enum class Outcome
    {
        Off,
        Vibrated,
        NotVibrated,
    };

    struct Request
    {
        HapticForce force = HapticForce::Light;
        Outcome outcome = Outcome::Off;
    };

    static constexpr std::string_view VibrationPrefKey = "VibrationLevel";
    static constexpr size_t kRecentCount = 16;

    static Outcome TriggerHapticFeedback(HapticForce force);
    static bool IsVibrationEnabled();
    static bool IsSystemSupported();
    // Vibrates once; false when unsupported or when the platform did not vibrate.
    static bool TryHapticFeedback(HapticForce force);
    // [0, pulse]: 200 ms heavy, 100 ms medium, 50 ms light and anything else.
    static std::vector<int64_t> Pattern(HapticForce force);

    // The requests made, oldest first.
    static const std::deque<Request>& RecentRequests();
    static void ClearRecent();
    static const char* OutcomeName(Outcome outcome);
    static const char* ForceName(HapticForce force);

    void DumpState(nlohmann::json& state) const override;
};
} // namespace Tessel::Scripts::System
