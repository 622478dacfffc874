#pragma once
#include <cstddef>
#include <cstdint>

namespace engine
{
class Transform;

// Counts the changes that can move what is drawn or what a pointer hits: transforms, activity, enabled flags,
// components coming and going, the hierarchy, graphics and opacity groups. A cache of something computed
// from the whole scene (what lies under a still pointer, the layout) stays good while it stands still.
// Changes come in three reaches: a look (a colour, an opacity) changes only what is drawn; a placement (a
// position, rotation or scale) also what a pointer hits; anything else (sizes, anchors, structure, content)
// the layout too.
class ChangeSerial
{
public:
    // Any change.
    static uint64_t value();
    // A change of what a pointer can hit: all but looks.
    static uint64_t hitValue();
    // A change the layout reads: all but looks and placements.
    static uint64_t layoutValue();
    static void Bump()
    {
        ++_value;
        ++_hitValue;
        ++_layoutValue;
        _movedCount = 0;
        _movedFrom = _hitValue;
    }
    // `moved` (and so its subtree) was moved, turned or scaled.
    static void BumpPlacement(const Transform* moved);
    static void BumpLook() { ++_value; }

    // Calls `visit` with each transform moved since the hit value was `since`, and true; false (and no
    // calls) when something else reaching hits changed since, or more moved than are kept track of.
    template <typename Visit> static bool MovedSince(uint64_t since, Visit visit)
    {
        if (since < _movedFrom) return false;
        for (size_t i = 0; i < _movedCount; ++i)
            if (_moved[i].at > since) visit(_moved[i].transform);
        return true;
    }

private:
    static constexpr size_t kMovedKept = 32;
    struct Moved
    {
        uint64_t at;
        const Transform* transform;
    };
    static inline uint64_t _value = 1;
    static inline uint64_t _hitValue = 1;
    static inline uint64_t _layoutValue = 1;
    // The moves since _movedFrom, oldest first; a destroyed transform is a full change, so none dangles.
    static inline Moved _moved[kMovedKept]{};
    static inline size_t _movedCount = 0;
    static inline uint64_t _movedFrom = 1;
};
} // namespace engine
