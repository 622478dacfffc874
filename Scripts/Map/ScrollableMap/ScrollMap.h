#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class ScrollRect;
}

namespace Tessel::Scripts::Map::ScrollableMap
{
// Scrolls the map's view so a point of the content stands at the middle of the view. Offsets are worked out
// in the view's own units, whatever the window's size in pixels, and kept inside the content's ends.
class ScrollMap : public engine::Component
{
public:
    static constexpr float kGlideSeconds = 0.9f;

    engine::WeakRef<engine::ScrollRect> scrollView;

    // Jumps there at once.
    void ScrollToAvatar(engine::Vector2 world);
    // Glides there over kGlideSeconds.
    void GlideToAvatar(engine::Vector2 world);
    // The content's anchored height position that centres `world`, kept inside the content's ends.
    float OffsetFor(engine::Vector2 world) const;
    // The content's anchored height position now.
    float Offset() const;
    bool IsGliding() const { return _gliding; }

    void DumpState(nlohmann::json& state) const override;

private:
    bool _gliding = false;
};
} // namespace Tessel::Scripts::Map::ScrollableMap
