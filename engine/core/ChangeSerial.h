#pragma once
#include <cstdint>

namespace engine
{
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
    }
    static void BumpPlacement()
    {
        ++_value;
        ++_hitValue;
    }
    static void BumpLook() { ++_value; }

private:
    static inline uint64_t _value = 1;
    static inline uint64_t _hitValue = 1;
    static inline uint64_t _layoutValue = 1;
};
} // namespace engine
