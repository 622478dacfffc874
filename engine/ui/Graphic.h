#pragma once
#include "engine/core/ChangeSerial.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiDrawContext.h"

namespace engine
{
class DrawList;
class RectTransform;
class Canvas;

// Base of everything the UI draws (images, texts, cubes). The canvas draw pass walks its hierarchy in order
// and calls Populate on every active, enabled graphic; a subclass appends its triangles to the list:
//
//   void Populate(DrawList& list, const UiDrawContext& ctx) override
//   {
//       Vector2 corners[4];              // bottom-left, top-left, top-right, bottom-right, in screen pixels
//       GetScreenCorners(ctx, corners);
//       list.AddQuad(corners, DrawColor(ctx), myTexture, myUv);
//   }
//
// The clip of any RectMask above is already pushed on the list (DrawList clips every command), and
// `ctx.alpha` carries the opacity groups. DrawColor(ctx) = color * tint, with alpha multiplied by ctx.alpha.
// A graphic that caches geometry (text) calls SetVerticesDirty() when its content changes and rebuilds it
// when dirtyVersion() differs from what it built, or when the screen corners moved.
class Graphic : public Component
{
public:
    const Color& color() const { return _color; }
    virtual void SetColor(const Color& c);
    // Sets only the alpha of the colour (fades).
    void SetAlpha(float a);

    // A second colour multiplied in when drawing: what a button's colour transition sets, so a tween of
    // `color` and the transition never fight. White by default; not part of `color` or the dump's colour.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c);

    // Whether pointer events can hit this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v)
    {
        if (_raycastTarget != v) ChangeSerial::Bump();
        _raycastTarget = v;
    }

    RectTransform* rectTransform() const;
    // The canvas drawing this graphic (nearest Canvas above), or none.
    Canvas* canvas() const;

    virtual void Populate(DrawList& list, const UiDrawContext& ctx) = 0;
    // Whether Populate makes the same quads while the graphic's version, its transforms, tint and context
    // stay the same, and nothing else reaching the layout changed: the draw pass then keeps them.
    virtual bool QuadsFollowState() const { return false; }
    // True when `screenPoint` lies on this graphic. Default: inside the rectangle's screen quad.
    virtual bool Raycast(const Vector2& screenPoint, const UiDrawContext& ctx) const;

    // The rectangle's corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(const UiDrawContext& ctx, Vector2 corners[4]) const;
    // The screen-space bounding box of the corners.
    Rect GetScreenRect(const UiDrawContext& ctx) const;
    Color DrawColor(const UiDrawContext& ctx) const;

    void SetVerticesDirty()
    {
        ++_dirtyVersion;
        ChangeSerial::Bump();
    }
    uint64_t dirtyVersion() const { return _dirtyVersion; }

    void DumpState(nlohmann::json& state) const override;

protected:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;

private:
    uint64_t _dirtyVersion = 1;
};
} // namespace engine
