#include "engine/core/ChangeSerial.h"
#include "engine/core/GlobalState.h"

namespace engine
{
namespace
{
// A reset is a change: caches made before it are stale after it.
[[maybe_unused]] const bool g_registered =
    GlobalState::Register("change serial", [] { ChangeSerial::Bump(); });
} // namespace

uint64_t ChangeSerial::value()
{
    return _value;
}

void ChangeSerial::BumpPlacement(const Transform* moved)
{
    ++_value;
    ++_hitValue;
    if (_movedCount > 0 && _moved[_movedCount - 1].transform == moved)
        _moved[_movedCount - 1].at = _hitValue;
    else if (_movedCount < kMovedKept)
        _moved[_movedCount++] = {_hitValue, moved};
    else
    {
        // Too many to tell apart: counted as any change a pointer can see.
        _movedCount = 0;
        _movedFrom = _hitValue;
    }
}

uint64_t ChangeSerial::hitValue()
{
    return _hitValue;
}

uint64_t ChangeSerial::layoutValue()
{
    return _layoutValue;
}
} // namespace engine
