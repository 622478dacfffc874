#pragma once
#include <cstdint>

namespace engine
{
// Counts the changes that can move what is drawn or what a pointer hits: transforms, activity, enabled flags,
// components coming and going, the hierarchy, graphics and opacity groups. A cache of something computed
// from the whole scene (what lies under a still pointer, the layout) stays good while it stands still.
class ChangeSerial
{
public:
    static uint64_t value();
    static void Bump() { ++_value; }

private:
    static inline uint64_t _value = 1;
};
} // namespace engine
