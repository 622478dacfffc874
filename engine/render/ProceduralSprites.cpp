#include "engine/render/ProceduralSprites.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <unordered_map>

namespace engine
{
namespace
{
constexpr int kMaxSize = 4096;

std::unordered_map<std::string, Sprite>& Cache()
{
    static std::unordered_map<std::string, Sprite> cache;
    // Its textures go with the texture store's own reset.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("procedural sprites", [] { cache.clear(); });
    return cache;
}

int ClampSize(int size, const char* what)
{
    if (size >= 1 && size <= kMaxSize) return size;
    Log::Warning(std::string("Procedural sprite ") + what + ": size " + std::to_string(size) +
                 " out of range, clamped");
    return std::clamp(size, 1, kMaxSize);
}

// Keys are looked up on every call, so they hold the raw bytes of the parameters rather than formatted text.
std::string Key(const char* kind, std::initializer_list<float> values)
{
    std::string key;
    key.reserve(160);
    key = kind;
    key.push_back(':');
    const size_t at = key.size();
    key.resize(at + values.size() * sizeof(float));
    std::memcpy(key.data() + at, values.begin(), values.size() * sizeof(float));
    return key;
}

void AppendColor(std::string& key, const Color& c)
{
    const float v[4] = {c.r, c.g, c.b, c.a};
    key.append(reinterpret_cast<const char*>(v), sizeof v);
}

uint8_t Byte(float v)
{
    // Half away from zero, as lround, without its call per channel: in double the + 0.5 is exact.
    return static_cast<uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5);
}

uint32_t Pack(const Color& c)
{
    return static_cast<uint32_t>(Byte(c.r)) | static_cast<uint32_t>(Byte(c.g)) << 8 |
           static_cast<uint32_t>(Byte(c.b)) << 16 | static_cast<uint32_t>(Byte(c.a)) << 24;
}

// Straight-alpha "over". A transparent result keeps the colours' hue so filtering leaves no dark fringe.
Color Over(const Color& dst, const Color& src)
{
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {src.r, src.g, src.b, 0};
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// Coverage of a pixel by a shape from its signed distance (negative inside), one pixel of ramp.
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to a rounded box centred at the origin (half extents h, corner radius r).
float RoundedBoxDistance(float px, float py, float hx, float hy, float r)
{
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    const float qx = std::abs(px) - (hx - r), qy = std::abs(py) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fills every pixel from its centre (x right, y down, origin at the image's centre). A template, so each
// shader is inlined into its loop: sprites are painted on the way to the first frame.
template <class Shade> std::vector<uint32_t> Paint(int w, int h, const Shade& shade)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
            pixels[static_cast<size_t>(y) * w + x] = Pack(shade(px, py));
        }
    return pixels;
}

// For shades that look at |px| and |py| alone: the top-left quarter (with the middle row and column of an odd
// size) is painted and mirrored into the other three. Mirrored pixel centres are exact negatives of each
// other, so every pixel comes out as Paint makes it, for a quarter of the work on the way to the first frame.
template <class Shade> std::vector<uint32_t> PaintMirrored(int w, int h, const Shade& shade)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < (h + 1) / 2; ++y)
    {
        uint32_t* top = pixels.data() + static_cast<size_t>(y) * w;
        uint32_t* bottom = pixels.data() + static_cast<size_t>(h - 1 - y) * w;
        for (int x = 0; x < (w + 1) / 2; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
            const float py = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
            const uint32_t c = Pack(shade(px, py));
            top[x] = top[w - 1 - x] = bottom[x] = bottom[w - 1 - x] = c;
        }
    }
    return pixels;
}

// `make` runs when the texture is first read (drawn), so it must own everything it paints from.
Sprite Cached(const std::string& key, int w, int h, const Vector4& border,
              std::function<std::vector<uint32_t>()> make)
{
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end() && TextureStore::Has(it->second.texture))
        return it->second;
    Sprite s;
    s.name = "procedural " + key.substr(0, key.find(':'));
    s.texture = TextureStore::CreatePainted(w, h, std::move(make), s.name);
    s.size = {w, h};
    s.border = border;
    cache[key] = s;
    return s;
}

Vector4 Uniform(float inset, int w, int h)
{
    // A border may not take more than half of either side.
    const float b = std::min({std::ceil(inset), std::floor(w * 0.5f), std::floor(h * 0.5f)});
    return {b, b, b, b};
}

// The bevelled tile's geometry in pixels, shared by the composite and the masks.
struct BevelGeometry
{
    float half, radius, underlayHalf, underlayRadius, faceHalf, faceRadius;

    BevelGeometry(int size, float bevelWidth, float radiusShare)
    {
        const float s = static_cast<float>(size);
        half = s * 0.5f;
        radius = std::clamp(radiusShare, 0.0f, 0.5f) * s;
        const float rim = std::max(1.0f, s * 0.035f);
        underlayHalf = half - rim;
        underlayRadius = std::max(0.0f, radius - rim);
        faceHalf = std::max(1.0f, underlayHalf - std::clamp(bevelWidth, 0.0f, 0.45f) * s);
        faceRadius = underlayRadius * 0.6f;
    }

    float border() const { return half - faceHalf + faceRadius + 1.0f; }

    // Coverage of one layer at a pixel centre.
    float Mask(BevelPart part, float px, float py) const
    {
        switch (part)
        {
        case BevelPart::Background:
            return Coverage(RoundedBoxDistance(px, py, half, half, radius));
        case BevelPart::Underlay:
            return Coverage(RoundedBoxDistance(px, py, underlayHalf, underlayHalf, underlayRadius));
        case BevelPart::Overlay:
            return Coverage(RoundedBoxDistance(px, py, faceHalf, faceHalf, faceRadius));
        default:
            break;
        }
        // The four edges split the underlay along its diagonals; the face covers their inner ends.
        const float under = Coverage(RoundedBoxDistance(px, py, underlayHalf, underlayHalf, underlayRadius));
        const float vertical =
            std::clamp(0.5f + (std::abs(py) - std::abs(px)) / std::numbers::sqrt2_v<float>, 0.0f, 1.0f);
        const float upper = std::clamp(0.5f - py, 0.0f, 1.0f); // image y grows downwards
        const float leftSide = std::clamp(0.5f - px, 0.0f, 1.0f);
        switch (part)
        {
        case BevelPart::Top:
            return under * vertical * upper;
        case BevelPart::Bottom:
            return under * vertical * (1 - upper);
        case BevelPart::Left:
            return under * (1 - vertical) * leftSide;
        case BevelPart::Right:
            return under * (1 - vertical) * (1 - leftSide);
        default:
            return 0;
        }
    }
};

constexpr BevelPart kBevelOrder[7] = {BevelPart::Background, BevelPart::Underlay, BevelPart::Bottom,
                                      BevelPart::Top,        BevelPart::Left,     BevelPart::Right,
                                      BevelPart::Overlay};

// Signed distance to a closed polygon (even-odd inside test).
float PolygonDistance(float px, float py, const std::vector<Vector2>& poly)
{
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const Vector2 a = poly[j], b = poly[i];
        const Vector2 e = b - a, p{px - a.x, py - a.y};
        const float t = std::clamp(glm::dot(p, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - e * t));
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
}
} // namespace

Sprite ProceduralSprites::RoundedRect(int width, int height, float radius, const Color& fill,
                                      float borderWidth, const Color& borderColor)
{
    const int w = ClampSize(width, "RoundedRect"), h = ClampSize(height, "RoundedRect");
    const float hx = w * 0.5f, hy = h * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    const float bw = std::clamp(borderWidth, 0.0f, std::min(hx, hy));
    std::string key = Key("roundrect", {static_cast<float>(w), static_cast<float>(h), r, bw});
    AppendColor(key, fill);
    AppendColor(key, borderColor);
    Sprite sprite =
        Cached(key, w, h, Uniform(r + bw, w, h),
               [=]
               {
                   return PaintMirrored(
                       w, h,
                       [&](float px, float py)
                       {
                           const float d = RoundedBoxDistance(px, py, hx, hy, r);
                           const float outer = Coverage(d);
                           if (bw <= 0) return fill.WithAlpha(fill.a * outer);
                           const float inner =
                               Coverage(RoundedBoxDistance(px, py, hx - bw, hy - bw, std::max(0.0f, r - bw)));
                           const Color ring = borderColor.WithAlpha(borderColor.a * (outer - inner));
                           const Color body = fill.WithAlpha(fill.a * inner);
                           Color c = Over(ring, body);
                           if (c.a <= 0) c = borderColor.WithAlpha(0);
                           return c;
                       });
               });
    // Inside the insets the inner box covers every pixel whole: only the fill shows there.
    sprite.hollow = fill.a <= 0 && r + bw >= 1;
    return sprite;
}

Sprite ProceduralSprites::Bevel(const BevelColors& colors, int size, float bevelWidth, float radius)
{
    const int s = ClampSize(size, "Bevel");
    const BevelGeometry g(s, bevelWidth, radius);
    std::string key = Key("bevel", {static_cast<float>(s), bevelWidth, radius});
    const Color layerColors[7] = {colors.background, colors.underlay, colors.bottom, colors.top,
                                  colors.left,       colors.right,    colors.overlay};
    for (const Color& c : layerColors)
        AppendColor(key, c);
    return Cached(key, s, s, Uniform(g.border(), s, s),
                  [=]
                  {
                      return Paint(s, s,
                                   [&](float px, float py)
                                   {
                                       Color out = colors.background.WithAlpha(0);
                                       for (int i = 0; i < 7; ++i)
                                       {
                                           const float m = g.Mask(kBevelOrder[i], px, py);
                                           if (m > 0)
                                               out =
                                                   Over(out, layerColors[i].WithAlpha(layerColors[i].a * m));
                                       }
                                       return out;
                                   });
                  });
}

Sprite ProceduralSprites::BevelLayer(BevelPart part, int size, float bevelWidth, float radius)
{
    const int s = ClampSize(size, "BevelLayer");
    const BevelGeometry g(s, bevelWidth, radius);
    const std::string key =
        Key("bevellayer", {static_cast<float>(part), static_cast<float>(s), bevelWidth, radius});
    return Cached(key, s, s, Uniform(g.border(), s, s),
                  [=] {
                      return Paint(s, s,
                                   [&](float px, float py)
                                   { return Color::White().WithAlpha(g.Mask(part, px, py)); });
                  });
}

Sprite ProceduralSprites::Gradient(const Color& from, const Color& to, GradientDirection direction, int width,
                                   int height)
{
    const int w = ClampSize(width, "Gradient"), h = ClampSize(height, "Gradient");
    const bool vertical = direction == GradientDirection::Vertical;
    std::string key =
        Key("gradient", {static_cast<float>(vertical), static_cast<float>(w), static_cast<float>(h)});
    AppendColor(key, from);
    AppendColor(key, to);
    return Cached(key, w, h, {0, 0, 0, 0},
                  [=]
                  {
                      return Paint(w, h,
                                   [&](float px, float py)
                                   {
                                       // Vertical runs from the bottom row (from) to the top row (to);
                                       // horizontal from left to right.
                                       const float t =
                                           vertical ? (h > 1 ? 1.0f - (py + h * 0.5f - 0.5f) / (h - 1) : 0.5f)
                                                    : (w > 1 ? (px + w * 0.5f - 0.5f) / (w - 1) : 0.5f);
                                       return Color::Lerp(from, to, t);
                                   });
                  });
}

Sprite ProceduralSprites::Circle(int diameter, const Color& fill)
{
    const int d = ClampSize(diameter, "Circle");
    const float r = d * 0.5f;
    std::string key = Key("circle", {static_cast<float>(d)});
    AppendColor(key, fill);
    return Cached(key, d, d, {0, 0, 0, 0},
                  [=]
                  {
                      return PaintMirrored(
                          d, d,
                          [&](float px, float py)
                          { return fill.WithAlpha(fill.a * Coverage(std::sqrt(px * px + py * py) - r)); });
                  });
}

Sprite ProceduralSprites::Ring(int diameter, float thickness, const Color& fill)
{
    const int d = ClampSize(diameter, "Ring");
    const float r = d * 0.5f;
    const float t = std::clamp(thickness, 0.5f, r);
    std::string key = Key("ring", {static_cast<float>(d), t});
    AppendColor(key, fill);
    return Cached(key, d, d, {0, 0, 0, 0},
                  [=]
                  {
                      return PaintMirrored(d, d,
                                           [&](float px, float py)
                                           {
                                               const float dist =
                                                   std::abs(std::sqrt(px * px + py * py) - (r - t * 0.5f)) -
                                                   t * 0.5f;
                                               return fill.WithAlpha(fill.a * Coverage(dist));
                                           });
                  });
}

Sprite ProceduralSprites::Check(int size, float thickness, const Color& fill)
{
    const int s = ClampSize(size, "Check");
    const float half = s * 0.5f;
    const float t = std::clamp(thickness, 0.5f, half);
    std::string key = Key("check", {static_cast<float>(s), t});
    AppendColor(key, fill);
    // Distance from (px, py) to the segment a-b.
    const auto segment = [](float px, float py, float ax, float ay, float bx, float by)
    {
        const float dx = bx - ax, dy = by - ay;
        const float k = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ox = px - (ax + k * dx), oy = py - (ay + k * dy);
        return std::sqrt(ox * ox + oy * oy);
    };
    return Cached(key, s, s, {0, 0, 0, 0},
                  [=]
                  {
                      const float m = half - t * 0.5f - 1;
                      return Paint(s, s,
                                   [&](float px, float py)
                                   {
                                       // Short stroke down to the bottom, long stroke up to the right.
                                       const float d =
                                           std::min(segment(px, py, -m, 0.05f * m, -0.3f * m, 0.65f * m),
                                                    segment(px, py, -0.3f * m, 0.65f * m, m, -0.6f * m));
                                       return fill.WithAlpha(fill.a * Coverage(d - t * 0.5f));
                                   });
                  });
}

Sprite ProceduralSprites::Star(int points, int size, float innerRatio, const Color& fill)
{
    const int s = ClampSize(size, "Star");
    const int n = std::clamp(points, 3, 64);
    const float ratio = std::clamp(innerRatio, 0.05f, 1.0f);
    std::string key = Key("star", {static_cast<float>(n), static_cast<float>(s), ratio});
    AppendColor(key, fill);
    return Cached(
        key, s, s, {0, 0, 0, 0},
        [=]
        {
            const float outer = s * 0.5f - 1.0f, inner = outer * ratio;
            std::vector<Vector2> poly;
            for (int i = 0; i < 2 * n; ++i)
            {
                // First tip straight up (image y grows downwards).
                const float a =
                    std::numbers::pi_v<float> * (static_cast<float>(i) / n) - std::numbers::pi_v<float> / 2;
                const float rr = i % 2 == 0 ? outer : inner;
                poly.push_back({rr * std::cos(a), rr * std::sin(a)});
            }
            return Paint(s, s,
                         [&](float px, float py)
                         { return fill.WithAlpha(fill.a * Coverage(PolygonDistance(px, py, poly))); });
        });
}

namespace
{
// A rounded box of `rgb` blurred by `softness` pixels towards the image's edge.
Sprite SoftBox(const char* kind, int size, float radius, float softness, float opacity, float rgb)
{
    const int s = ClampSize(size, kind);
    const float half = s * 0.5f;
    const float soft = std::clamp(softness, 1.0f, half - 1.0f);
    const float r = std::clamp(radius, 0.0f, half - soft);
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    const std::string key = Key(kind, {static_cast<float>(s), r, soft, o});
    return Cached(key, s, s, Uniform(soft + r, s, s),
                  [=]
                  {
                      return PaintMirrored(s, s,
                                           [&](float px, float py)
                                           {
                                               // Full inside the inner box, then a smooth fall to nothing at
                                               // the image's edge.
                                               const float d =
                                                   RoundedBoxDistance(px, py, half - soft, half - soft, r);
                                               const float t = std::clamp(d / soft, 0.0f, 1.0f);
                                               const float fall = 1.0f - t * t * (3.0f - 2.0f * t);
                                               return Color{rgb, rgb, rgb, o * fall};
                                           });
                  });
}
} // namespace

Sprite ProceduralSprites::SoftShadow(int size, float radius, float softness, float opacity)
{
    return SoftBox("shadow", size, radius, softness, opacity, 0);
}

Sprite ProceduralSprites::SoftGlow(int size, float radius, float softness, float opacity)
{
    return SoftBox("glow", size, radius, softness, opacity, 1);
}

int ProceduralSprites::CachedCount()
{
    return static_cast<int>(Cache().size());
}

void ProceduralSprites::ClearCache(bool releaseTextures)
{
    if (releaseTextures)
        for (const auto& [key, sprite] : Cache())
            TextureStore::Release(sprite.texture);
    Cache().clear();
}
} // namespace engine
