#include "engine/ui/Image.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine
{
void Image::SetSprite(const Sprite& s)
{
    _sprite = s;
    SetVerticesDirty();
}
void Image::SetType(Type t)
{
    _type = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v)
{
    _preserveAspect = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m)
{
    _fillMethod = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o)
{
    _fillOrigin = o;
    SetVerticesDirty();
}
void Image::SetFillAmount(float a)
{
    _fillAmount = std::clamp(a, 0.0f, 1.0f);
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v)
{
    _fillClockwise = v;
    SetVerticesDirty();
}

float Image::GetPreferredSize(int axis) const
{
    if (!_sprite.valid()) return 0;
    return static_cast<float>(axis == 0 ? _sprite.size.x : _sprite.size.y);
}

void Image::SetNativeSize()
{
    if (RectTransform* rt = rectTransform(); rt && _sprite.valid())
    {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(_sprite.size.x));
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(_sprite.size.y));
    }
}

namespace
{
// Builds triangles in the rectangle's local space and maps them to the screen.
struct Mesh
{
    Matrix4 toScreen;
    Rect local; // the area the sprite spans
    Rect uv;    // sprite region, top-left origin
    Color color;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    Vector2 UvAt(const Vector2& p) const
    {
        const float u = local.width != 0 ? (p.x - local.x) / local.width : 0;
        const float v = local.height != 0 ? (p.y - local.y) / local.height : 0;
        return {uv.x + u * uv.width, uv.y + (1 - v) * uv.height};
    }
    uint32_t Add(const Vector2& p, const Vector2& texcoord)
    {
        vertices.push_back({Vector2(toScreen * Vector4(p, 0, 1)), color, texcoord});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    uint32_t Add(const Vector2& p) { return Add(p, UvAt(p)); }
    void Quad(const Vector2& mn, const Vector2& mx, const Vector2& uvMin, const Vector2& uvMax)
    {
        // uvMin: texcoord at (mn.x, mn.y) (bottom-left), uvMax at the top-right.
        const uint32_t a = Add(mn, uvMin);
        const uint32_t b = Add({mn.x, mx.y}, {uvMin.x, uvMax.y});
        const uint32_t c = Add(mx, uvMax);
        const uint32_t d = Add({mx.x, mn.y}, {uvMax.x, uvMin.y});
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    void Quad(const Vector2& mn, const Vector2& mx) { Quad(mn, mx, UvAt(mn), UvAt(mx)); }
};

Rect FitAspect(const Rect& r, const Vector2& spriteSize, const Vector2& pivot)
{
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio)
    {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    }
    else
    {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

// The point where a ray from the centre at `angle` (radians) leaves the rectangle, in normalised square
// space.
Vector2 SquarePoint(float angle)
{
    const Vector2 d(std::cos(angle), std::sin(angle));
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}
} // namespace

void Image::Populate(DrawList& list, const UiDrawContext& ctx)
{
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Mesh mesh;
    // A sliced image's nine quads in one allocation each, not a few as they grow.
    mesh.vertices.reserve(36);
    mesh.indices.reserve(54);
    mesh.toScreen = ctx.worldToScreen * rt->LocalToWorld();
    mesh.local = rt->rect();
    mesh.uv = _sprite.valid() ? _sprite.uv : Rect{0, 0, 1, 1};
    mesh.color = DrawColor(ctx);
    if (mesh.color.a <= 0 || mesh.local.width <= 0 || mesh.local.height <= 0) return;
    if (_preserveAspect && _sprite.valid() && _type != Type::Sliced)
        mesh.local = FitAspect(mesh.local, _sprite.rect(), rt->pivot());
    const Rect& r = mesh.local;

    if (_type == Type::Sliced && _sprite.valid() && _sprite.hasBorder())
    {
        // Border in rectangle units, shrunk when the rectangle is smaller than the two borders.
        Vector4 b = _sprite.border / std::max(pixelsPerUnitMultiplier, 1e-4f);
        // One factor for both axes, so rounded corners stay round (a pill, not a lens).
        // One factor for both axes, so rounded corners stay round (a pill, not a lens).
        const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
        const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
        b *= std::min(sx, sy);
        float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
        // Slice lines on whole pixels when the image is axis-aligned: a backend that turns each slice into a
        // pixel rectangle (SDL's software renderer does) otherwise rounds slices apart and leaves a seam.
        const Matrix4& m = mesh.toScreen;
        if (m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] > 0)
            for (int i = 0; i < 4; ++i)
            {
                xs[i] = (std::round(m[0][0] * xs[i] + m[3][0]) - m[3][0]) / m[0][0];
                ys[i] = (std::round(m[1][1] * ys[i] + m[3][1]) - m[3][1]) / m[1][1];
            }
        const Vector2 px = _sprite.rect();
        const Rect& uv = mesh.uv;
        const float us[4] = {uv.x, uv.x + _sprite.border.x / px.x * uv.width,
                             uv.x + uv.width - _sprite.border.z / px.x * uv.width, uv.x + uv.width};
        // v runs down from the top row: the bottom edge is at uv.y + height.
        const float vs[4] = {uv.y + uv.height, uv.y + uv.height - _sprite.border.y / px.y * uv.height,
                             uv.y + _sprite.border.w / px.y * uv.height, uv.y};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                if (xs[ix + 1] > xs[ix] && ys[iy + 1] > ys[iy] && !(_sprite.hollow && ix == 1 && iy == 1))
                    mesh.Quad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]},
                              {us[ix + 1], vs[iy + 1]});
    }
    else if (_type == Type::Filled)
    {
        if (_fillAmount <= 0) return;
        if (_fillMethod == FillMethod::Horizontal)
        {
            const float w = r.width * _fillAmount;
            const float x0 = _fillOrigin == 1 ? r.xMax() - w : r.xMin();
            mesh.Quad({x0, r.yMin()}, {x0 + w, r.yMax()});
        }
        else if (_fillMethod == FillMethod::Vertical)
        {
            const float h = r.height * _fillAmount;
            const float y0 = _fillOrigin == 1 ? r.yMax() - h : r.yMin();
            mesh.Quad({r.xMin(), y0}, {r.xMax(), y0 + h});
        }
        else
        {
            constexpr float kPi = 3.14159265358979f;
            const float start = (-0.5f + 0.5f * static_cast<float>(((_fillOrigin % 4) + 4) % 4)) * kPi;
            const float sweep = 2 * kPi * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
            // Boundary points at the start, at each square corner passed, and at the end.
            std::vector<float> angles{start};
            const float step = kPi / 2;
            const float dir = sweep < 0 ? -1.0f : 1.0f;
            // Corners sit at 45 + k*90 degrees.
            float corner = kPi / 4 + step * std::floor((start - kPi / 4) / step);
            if (dir > 0)
                while (corner <= start + 1e-5f)
                    corner += step;
            else
                while (corner >= start - 1e-5f)
                    corner -= step;
            while ((dir > 0 && corner < start + sweep) || (dir < 0 && corner > start + sweep))
            {
                angles.push_back(corner);
                corner += dir * step;
            }
            angles.push_back(start + sweep);
            const Vector2 c = r.center(), half = r.size() * 0.5f;
            const uint32_t centre = mesh.Add(c);
            uint32_t prev = mesh.Add(c + SquarePoint(angles[0]) * half);
            for (size_t i = 1; i < angles.size(); ++i)
            {
                const uint32_t next = mesh.Add(c + SquarePoint(angles[i]) * half);
                mesh.indices.insert(mesh.indices.end(), {centre, prev, next});
                prev = next;
            }
        }
    }
    else
        mesh.Quad(r.min(), r.max());
    if (!mesh.indices.empty()) list.AddTriangles(mesh.vertices, mesh.indices, _sprite.texture);
}

void Image::DumpState(nlohmann::json& state) const
{
    Graphic::DumpState(state);
    state["fillAmount"] = _fillAmount;
    state["sprite"] = _sprite.name;
    static const char* kTypes[] = {"Simple", "Sliced", "Filled"};
    state["imageType"] = kTypes[static_cast<int>(_type)];
}
} // namespace engine
