#pragma once
#include <cstddef>
#include <cstdint>

namespace engine
{
class GameObject;
class Transform;

// Counts the changes that can move what is drawn or what a pointer hits: transforms, activity, enabled flags,
// components coming and going, the hierarchy, graphics and opacity groups. A cache of something computed
// from the whole scene (what lies under a still pointer, the layout, the draw list) stays good while it
// stands still. Changes come in three reaches: a look (a colour, an opacity) changes only what is drawn; a
// placement (a position, rotation or scale) also what a pointer hits; anything else (sizes, anchors,
// structure, content) the layout too.
class ChangeSerial
{
public:
    // What a look or a placement can change: the graphics on one object, or everything under it.
    enum class Reach : uint8_t
    {
        Object,
        Subtree,
    };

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
        _moved.Restart(_hitValue);
        _drawn.Restart(_value);
    }
    // `moved` (and so its subtree) was moved, turned or scaled.
    static void BumpPlacement(const Transform* moved);
    // How `source` (or, for a Subtree, everything under it) is drawn changed; none: something unknown.
    static void BumpLook(const GameObject* source, Reach reach);

    // Calls `visit` with each transform moved since the hit value was `since`; false (and no calls) when
    // something else reaching hits changed since, or more moved than are kept track of.
    template <typename Visit> static bool MovedSince(uint64_t since, Visit visit)
    {
        return _moved.Since(since,
                            [&](const void* what, Reach) { visit(static_cast<const Transform*>(what)); });
    }
    // Calls visit(object, reach) for each object whose look or placement changed since the value was
    // `since`; false (and no calls) when anything else changed since, or more changed than are kept.
    template <typename Visit> static bool DrawnChangedSince(uint64_t since, Visit visit)
    {
        return _drawn.Since(since, [&](const void* what, Reach reach)
                            { visit(static_cast<const GameObject*>(what), reach); });
    }

private:
    // The sources of the changes since `from`, each once with its latest change. A destroyed object is a full
    // change, which empties the log, so none dangles.
    struct SourceLog
    {
        static constexpr size_t kKept = 32;
        struct Entry
        {
            uint64_t at;
            const void* what;
            Reach reach;
        };
        Entry entries[kKept]{};
        size_t count = 0;
        uint64_t from = 1;

        void Restart(uint64_t at)
        {
            count = 0;
            from = at;
        }
        void Note(uint64_t at, const void* what, Reach reach);
        template <typename Visit> bool Since(uint64_t since, Visit visit) const
        {
            if (since < from) return false;
            for (size_t i = 0; i < count; ++i)
                if (entries[i].at > since) visit(entries[i].what, entries[i].reach);
            return true;
        }
    };
    static inline uint64_t _value = 1;
    static inline uint64_t _hitValue = 1;
    static inline uint64_t _layoutValue = 1;
    static SourceLog _moved; // transforms, against the hit value
    static SourceLog _drawn; // objects, against the value
};
} // namespace engine
