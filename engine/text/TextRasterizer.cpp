/*
 * Turns a finished text layout into one RGBA bitmap in two passes. The first pass has each run's
 * font render a coverage mask, places it in layout pixels and widens the bounds. The bitmap's size
 * is known only after that, so the second pass allocates it and blends the kept masks in layout
 * order. Pieces point back into the layout for their style, so the layout must stay unchanged
 * during the call.
 */
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
uint8_t ToByte(float v)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1 stays 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Source over destination, straight (not premultiplied) alpha.
void Blend(uint32_t& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (a == 0) return;
    const uint8_t da = static_cast<uint8_t>(dst >> 24);
    // An empty destination has no colour worth mixing and an opaque source hides it, so both cases
    // store the source as is. Past this point a is above 0, so oa is too and mix can divide by it.
    if (da == 0 || a == 255)
    {
        dst = static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
              (static_cast<uint32_t>(a) << 24);
        return;
    }
    const float sa = a / 255.0f, fa = da / 255.0f;
    const float oa = sa + fa * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d)
    { return static_cast<uint8_t>((s * sa + d * fa * (1 - sa)) / oa + 0.5f); };
    const uint8_t dr = dst & 0xFF, dg = (dst >> 8) & 0xFF, db = (dst >> 16) & 0xFF;
    dst = static_cast<uint32_t>(mix(r, dr)) | (static_cast<uint32_t>(mix(g, dg)) << 8) |
          (static_cast<uint32_t>(mix(b, db)) << 16) | (static_cast<uint32_t>(ToByte(oa)) << 24);
}
} // namespace

TextBitmap TextRasterizer::Rasterize(const TextLayoutResult& layout)
{
    struct Piece
    {
        RasterRun raster;
        int x = 0, y = 0; // top-left in layout pixels
        const PlacedRun* run = nullptr;
    };
    std::vector<Piece> pieces;
    const int boxW = static_cast<int>(std::ceil(layout.width));
    const int boxH = static_cast<int>(std::ceil(layout.height));
    if (boxW <= 0 || boxH <= 0) return {};
    // Starting from the box itself keeps all of it in the bitmap even when the glyphs cover less.
    int minX = 0, minY = 0, maxX = boxW, maxY = boxH;
    for (const auto& line : layout.lines)
        for (const auto& run : line.runs)
        {
            Piece piece;
            // A run without a font, or one that fails to render, is left out and the rest is still
            // drawn.
            if (!run.font || !run.font->Render(run.utf8, run.pixelSize, run.shape, piece.raster)) continue;
            piece.run = &run;
            piece.x = static_cast<int>(std::lround(line.x + run.x));
            // The layout gives the baseline, while a mask is placed by its top row, so the ascent
            // is taken off: baseline 30 with ascent 24 puts the top at 6.
            piece.y = static_cast<int>(std::lround(line.baseline)) - run.font->Metrics(run.pixelSize).ascent;
            minX = std::min(minX, piece.x);
            minY = std::min(minY, piece.y);
            maxX = std::max(maxX, piece.x + piece.raster.width);
            maxY = std::max(maxY, piece.y + piece.raster.height);
            pieces.push_back(std::move(piece));
        }
    TextBitmap out;
    out.width = maxX - minX;
    out.height = maxY - minY;
    // minX and minY are at most 0, so the origin is never negative. With a box 100 wide and a
    // glyph starting at -3, the bitmap is at least 103 wide, originX is 3 and that glyph's first
    // column lands in column 0.
    out.originX = -minX;
    out.originY = -minY;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (const auto& piece : pieces)
    {
        const TextStyle& style = piece.run->style;
        const uint8_t r = style.hasColor ? ToByte(style.color.r) : 255;
        const uint8_t g = style.hasColor ? ToByte(style.color.g) : 255;
        const uint8_t b = style.hasColor ? ToByte(style.color.b) : 255;
        const float alpha = style.hasColor ? style.color.a : 1.0f;
        const RasterRun& raster = piece.raster;
        for (int y = 0; y < raster.height; ++y)
        {
            const int ty = piece.y + y + out.originY;
            for (int x = 0; x < raster.width; ++x)
            {
                const uint8_t coverage = raster.alpha[static_cast<size_t>(y) * raster.width + x];
                if (!coverage) continue;
                const int tx = piece.x + x + out.originX;
                Blend(out.pixels[static_cast<size_t>(ty) * out.width + tx], r, g, b,
                      static_cast<uint8_t>(coverage * alpha + 0.5f));
            }
        }
    }
    return out;
}
} // namespace engine
