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

uint64_t ChangeSerial::hitValue()
{
    return _hitValue;
}

uint64_t ChangeSerial::layoutValue()
{
    return _layoutValue;
}
} // namespace engine
