/*
 * Hands the pattern and repeat value unchanged to the platform's haptics service and returns its
 * answer.
 */
#include "Scripts/System/Haptic/Vibration.h"
#include "engine/platform/services/Haptics.h"
#include "engine/platform/services/Services.h"

namespace Tessel::Scripts::System
{
bool Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat)
{
    return engine::Services::haptics().Vibrate(pattern, repeat);
}
} // namespace Tessel::Scripts::System
