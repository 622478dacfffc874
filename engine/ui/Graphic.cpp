#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include <nlohmann/json.hpp>

namespace engine
{
void Graphic::SetColor(const Color& c)
{
    if (c == _color) return;
    _color = c;
    // A colour changes neither the layout nor what a pointer hits.
    ++_dirtyVersion;
    ChangeSerial::BumpLook(gameObject(), ChangeSerial::Reach::Object);
}

void Graphic::SetTint(const Color& c)
{
    if (c == _tint) return;
    _tint = c;
    ChangeSerial::BumpLook(gameObject(), ChangeSerial::Reach::Object);
}

void Graphic::SetAlpha(float a)
{
    SetColor(_color.WithAlpha(a));
}

RectTransform* Graphic::rectTransform() const
{
    return RectTransform::Of(this);
}

Canvas* Graphic::canvas() const
{
    return gameObject()->GetComponentInParent<Canvas>(true);
}

void Graphic::GetScreenCorners(const UiDrawContext& ctx, Vector2 corners[4]) const
{
    Vector3 world[4];
    if (const RectTransform* rt = rectTransform())
        rt->GetWorldCorners(world);
    else
        for (auto& w : world)
            w = transform()->position();
    for (int i = 0; i < 4; ++i)
        corners[i] = ctx.ToScreen(world[i]);
}

Rect Graphic::GetScreenRect(const UiDrawContext& ctx) const
{
    Vector2 c[4];
    GetScreenCorners(ctx, c);
    Vector2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i)
    {
        mn = glm::min(mn, c[i]);
        mx = glm::max(mx, c[i]);
    }
    return Rect::MinMax(mn, mx);
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const
{
    const Color c = _color * _tint;
    return c.WithAlpha(c.a * ctx.alpha);
}

namespace
{
float Cross(const Vector2& a, const Vector2& b, const Vector2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

bool Graphic::Raycast(const Vector2& p, const UiDrawContext& ctx) const
{
    Vector2 c[4];
    GetScreenCorners(ctx, c);
    // A quad without area (zero size or scale) is on every edge's line at once and would take every point.
    if (Cross(c[0], c[1], c[2]) == 0.0f && Cross(c[0], c[2], c[3]) == 0.0f) return false;
    // Inside a convex quad: the same side of all four edges (either winding).
    bool anyPos = false, anyNeg = false;
    for (int i = 0; i < 4; ++i)
    {
        const float s = Cross(c[i], c[(i + 1) % 4], p);
        anyPos |= s > 0;
        anyNeg |= s < 0;
    }
    return !(anyPos && anyNeg);
}

void Graphic::DumpState(nlohmann::json& state) const
{
    state["color"] = _color.ToHtml();
    state["raycastTarget"] = _raycastTarget;
}
} // namespace engine
