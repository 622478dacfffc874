#include "engine/core/ChangeSerial.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Transform.h"

namespace engine
{
namespace
{
// A reset is a change: caches made before it are stale after it.
[[maybe_unused]] const bool g_registered =
    GlobalState::Register("change serial", [] { ChangeSerial::Bump(); });
} // namespace

ChangeSerial::SourceLog ChangeSerial::_moved;
ChangeSerial::SourceLog ChangeSerial::_drawn;

uint64_t ChangeSerial::value()
{
    return _value;
}

void ChangeSerial::SourceLog::Note(uint64_t at, const void* what, Reach reach)
{
    // Newest first: a tween moves the same object frame after frame.
    for (size_t i = count; i-- > 0;)
        if (entries[i].what == what && entries[i].reach == reach)
        {
            entries[i].at = at;
            return;
        }
    if (what && count < kKept)
        entries[count++] = {at, what, reach};
    else
        Restart(at); // unknown, or too many to tell apart: counted as any change
}

void ChangeSerial::BumpPlacement(const Transform* moved)
{
    ++_value;
    ++_hitValue;
    _moved.Note(_hitValue, moved, Reach::Subtree);
    _drawn.Note(_value, moved ? moved->gameObject() : nullptr, Reach::Subtree);
}

void ChangeSerial::BumpLook(const GameObject* source, Reach reach)
{
    ++_value;
    _drawn.Note(_value, source, reach);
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
