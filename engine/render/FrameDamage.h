#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/CommandSpans.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBox.h"
#include <cstdint>
#include <vector>

namespace engine
{
// What the window shows, as last presented, and where a new frame differs from it. A list only overwritten
// since it was shown differs in the quads that use the overwritten vertices; other frames are compared
// command by command, then quad by quad, and a command added or removed is matched up to a few places on.
class FrameDamage
{
public:
    // Per list, per command: the version of its texture when the frame was made.
    using Versions = std::vector<std::vector<uint32_t>>;

    static uint32_t VersionOf(TextureId id);
    static Versions VersionsOf(const std::vector<DrawList>& lists);
    // The same into `out`, whose memory it keeps.
    static void VersionsOf(const std::vector<DrawList>& lists, Versions& out);
    // The window pixels a command covers, grown a little, inside its clip; `h`: the target's height.
    static PixelBox CommandBox(const DrawList& list, const DrawCommand& cmd, float h);

    // The frame looks exactly like the one on screen.
    bool Shows(const std::vector<DrawList>& lists, const Versions& versions, const Color& clear) const;
    // The places of a window of `output` pixels where the frame differs from the one on screen; false when
    // the frame is better drawn whole (nothing shown yet, another size or clear colour, or most of it
    // changed).
    bool Find(const std::vector<DrawList>& lists, const Versions& versions, const Color& clear,
              Vector2Int output, std::vector<PixelBox>& out);
    // Lists whose damage the last Find read from what was overwritten in them.
    int listsFoundFromEdits() const { return _fromEdits; }
    // The frame is on screen now; `damage`: where it was drawn, empty when whole.
    void Presented(const std::vector<DrawList>& lists, const Versions& versions, const Color& clear,
                   Vector2Int output, const std::vector<PixelBox>& damage);
    // The next frame is drawn whole.
    void Forget();
    // The rectangle was drawn last frame too.
    bool DrawnLastFrame(const PixelBox& box) const;
    // A rectangle of last frame under the same first change meets it elsewhere: what changed there moves.
    bool MovedSinceLastFrame(const PixelBox& box) const;

private:
    // The damage of list `l` from its log, when it was only overwritten since it was shown.
    bool FromEdits(size_t l, const DrawList& now, const std::vector<uint32_t>& versions, size_t base, float h,
                   std::vector<PixelBox>& out);

    std::vector<DrawList> _lists;
    Versions _versions;
    Color _clear = Color::Black();
    Vector2Int _size{0, 0};
    bool _shown = false;
    std::vector<PixelBox> _damage;
    std::vector<PixelBox>
        _boxes; // a frame's changed boxes before they are cut and merged, kept for the memory
    std::vector<CommandSpans> _spans; // per list of the new frame
    std::vector<std::pair<uint32_t, uint32_t>> _runs;
    int _fromEdits = 0;
};
} // namespace engine
