/*
 * Records valid patterns instead of playing them.
 */
#include "engine/platform/services/HeadlessHaptics.h"

namespace engine
{
bool HeadlessHaptics::Vibrate(const std::vector<int64_t>& pattern, int repeat)
{
    if (!_canVibrate || _refuses || !IsValidPattern(pattern, repeat)) return false;
    _requests.push_back({pattern, repeat});
    return true;
}

// Forgets the records and the refusal but leaves _canVibrate as it was set.
void HeadlessHaptics::Clear()
{
    _requests.clear();
    _cancels = 0;
    _refuses = false;
}
} // namespace engine
