/*
 * Turns a label's string and settings into one textured quad per draw. The setters store a value
 * and mark the vertices dirty; the costly work waits for Populate, which finds the screen scale,
 * compares first the inputs and then the cache key with those of the last build, and calls Rebuild
 * when they differ. Rebuild takes a layout from TextCache, rasterises it and hands the pixels to
 * TextureStore under an id this label must release. Layout and bitmap sizes are in pixels but the
 * rectangle is in local units, so Populate divides by the scale before placing the quad.
 */
#include "engine/text/Text.h"
#include "engine/render/DrawList.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/RectTransform.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
Text::~Text()
{
    ReleaseTexture();
}

void Text::OnDestroy()
{
    ReleaseTexture();
}

void Text::ReleaseTexture()
{
    // Zeroing the id lets the destructor run after OnDestroy without giving the same texture back
    // twice. Dropping the layout and key makes a later Populate build again.
    if (_texture) TextureStore::Release(_texture);
    _texture = 0;
    _builtKey.clear();
    _layout.reset();
}

void Text::Changed()
{
    SetVerticesDirty();
}

void Text::SetText(std::string text)
{
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

// The comparison comes first so that assigning the current value does not mark the label dirty.
#define TESSEL_TEXT_SETTER(Name, field, Type)                                                                \
    void Text::Name(Type value)                                                                              \
    {                                                                                                        \
        if (_settings.field == value) return;                                                                \
        _settings.field = std::move(value);                                                                  \
        Changed();                                                                                           \
    }
TESSEL_TEXT_SETTER(SetFont, font, std::string)
TESSEL_TEXT_SETTER(SetFontStyle, style, FontStyle)
TESSEL_TEXT_SETTER(SetAlignment, alignment, TextAnchor)
TESSEL_TEXT_SETTER(SetWrap, wrap, bool)
TESSEL_TEXT_SETTER(SetOverflow, overflow, TextOverflow)
TESSEL_TEXT_SETTER(SetLineSpacing, lineSpacing, float)
TESSEL_TEXT_SETTER(SetRichText, richText, bool)
TESSEL_TEXT_SETTER(SetDirection, direction, TextDirection)
#undef TESSEL_TEXT_SETTER

void Text::SetFontSize(float size)
{
    size = std::max(1.0f, size);
    if (_settings.fontSize == size) return;
    _settings.fontSize = size;
    Changed();
}

void Text::SetBestFit(bool on, float minSize, float maxSize)
{
    if (_settings.bestFit == on && _settings.minSize == minSize && _settings.maxSize == maxSize) return;
    _settings.bestFit = on;
    _settings.minSize = minSize;
    _settings.maxSize = maxSize;
    Changed();
}

float Text::preferredWidth() const
{
    // To the layout a zero width or height means no limit, and a pixel scale of 1 lets its pixel
    // result be read as layout units. Best fit would have no box to fit.
    TextSettings s = _settings;
    s.wrap = false;
    s.bestFit = false;
    s.width = s.height = 0;
    s.pixelScale = 1;
    return TextCache::Layout(_text, s)->width;
}

float Text::preferredHeight() const
{
    TextSettings s = _settings;
    s.bestFit = false;
    s.height = 0;
    s.pixelScale = 1;
    s.width = 0;
    // A zero width turns wrapping off in the layout, so a wrapped label's height is right only
    // once the rectangle has its width.
    if (const RectTransform* rt = rectTransform(); rt && s.wrap) s.width = rt->rect().width;
    return TextCache::Layout(_text, s)->height;
}

float Text::PixelScale(const UiDrawContext& ctx) const
{
    float scale = 1;
    const RectTransform* rt = rectTransform();
    Vector2 c[4];
    GetScreenCorners(ctx, c);
    if (rt && rt->rect().width > 0)
        scale = glm::length(c[3] - c[0]) / rt->rect().width;
    else if (rt && rt->rect().height > 0)
        scale = glm::length(c[1] - c[0]) / rt->rect().height;
    else
    {
        const Vector2 a = ctx.ToScreen(transform()->TransformPoint({0, 0, 0}));
        const Vector2 b = ctx.ToScreen(transform()->TransformPoint({1, 0, 0}));
        scale = glm::length(b - a);
    }
    // Zero tells Populate to draw nothing. A scale just over the limit, say 0.0101, is 0.65 steps
    // and rounds up to 1/64, so an accepted scale never becomes zero.
    if (!std::isfinite(scale) || scale <= 0.01f) return 0;
    // Steps of 1/64 so that float noise in the camera maths does not rasterise again.
    return std::round(scale * 64.0f) / 64.0f;
}

void Text::Rebuild(const TextSettings& s, std::string key)
{
    _layout = TextCache::Layout(_text, s);
    TextBitmap bitmap = TextRasterizer::Rasterize(*_layout);
    ++_rasterizeCount;
    _bitmapWidth = bitmap.width;
    _bitmapHeight = bitmap.height;
    _originX = bitmap.originX;
    _originY = bitmap.originY;
    // Text that leaves no pixels gives up its texture but keeps its layout and key, so Populate
    // sees a finished build and just skips the quad.
    if (bitmap.pixels.empty())
    {
        if (_texture) TextureStore::Release(_texture);
        _texture = 0;
    }
    else if (_texture && TextureStore::Has(_texture))
        TextureStore::Update(_texture, bitmap.width, bitmap.height, std::move(bitmap.pixels));
    else
        _texture =
            TextureStore::Create(bitmap.width, bitmap.height, std::move(bitmap.pixels), "text:" + name());
    _builtKey = std::move(key);
}

void Text::Populate(DrawList& list, const UiDrawContext& ctx)
{
    if (_text.empty()) return;
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float scale = PixelScale(ctx);
    if (scale <= 0) return;

    // Nothing that shapes the text moved: the last texture stands, no key to build.
    const BuildInputs inputs{dirtyVersion(), FontLibrary::Generation(), scale, r.width, r.height};
    if (!(inputs == _builtInputs) || !_layout)
    {
        TextSettings s = _settings;
        s.width = r.width;
        s.height = r.height;
        s.pixelScale = scale;
        std::string key = TextCache::Key(_text, s);
        _builtInputs = inputs;
        // The inputs can move while the key stays the same, for instance when a text is changed
        // and set back between two draws; the texture is then kept.
        if (key != _builtKey || !_layout) Rebuild(s, std::move(key));
    }
    if (!_texture || _bitmapWidth <= 0 || _bitmapHeight <= 0) return;

    // The layout's box, in the rectangle's local units, placed by the alignment (it may stick out when it
    // overflows); the bitmap extends past the box where glyphs do.
    const float boxW = std::ceil(_layout->width) / scale, boxH = std::ceil(_layout->height) / scale;
    // With a scale of 2, a layout 101 pixels wide takes 50.5 units; in a rectangle 200 units wide,
    // a factor of 0.5 leaves 74.75 units on its left.
    const float boxX = r.x + (r.width - boxW) * HorizontalFactor(_settings.alignment);
    const float boxTop = r.yMax() - (r.height - boxH) * VerticalFactor(_settings.alignment);
    const float x0 = boxX - _originX / scale;
    const float yTop = boxTop + _originY / scale;
    const float w = _bitmapWidth / scale, h = _bitmapHeight / scale;
    const float y0 = yTop - h;

    // Local points to screen through the rectangle's own screen corners, so rotation and scale carry over.
    Vector2 c[4];
    GetScreenCorners(ctx, c);
    // The screen step for one local unit along each side. A side of zero length gives no direction
    // and cannot be divided by, so an upright axis at the plain scale stands in.
    const Vector2 ux = r.width > 0 ? (c[3] - c[0]) / r.width : Vector2(scale, 0);
    const Vector2 uy = r.height > 0 ? (c[1] - c[0]) / r.height : Vector2(0, scale);
    const Vector2 origin =
        r.width > 0 || r.height > 0 ? c[0] - ux * r.x - uy * r.y : ctx.ToScreen(transform()->position());
    auto toScreen = [&](float x, float y) { return origin + ux * x + uy * y; };
    Vector2 quad[4] = {toScreen(x0, y0), toScreen(x0, yTop), toScreen(x0 + w, yTop), toScreen(x0 + w, y0)};
    // Upright text lands on whole pixels, one texel per pixel.
    if (std::abs(ux.y) < 1e-4f && std::abs(uy.x) < 1e-4f)
    {
        // One shift for all four corners keeps the quad's size: a first corner at (10.3, 20.6)
        // moves by (-0.3, 0.4) and the others follow.
        const Vector2 snap = glm::round(quad[0]) - quad[0];
        for (auto& q : quad)
            q += snap;
    }
    list.AddQuad(quad, DrawColor(ctx), _texture);
}

void Text::DumpState(nlohmann::json& state) const
{
    Graphic::DumpState(state);
    state["text"] = _text;
    state["fontSize"] = _settings.fontSize;
}
} // namespace engine
