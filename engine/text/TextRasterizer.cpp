#include "engine/text/TextRasterizer.h"
#include "engine/text/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Source over destination, straight (not premultiplied) alpha.
void Blend(uint32_t& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (a == 0)
        return;
    const uint8_t da = static_cast<uint8_t>(dst >> 24);
    if (da == 0 || a == 255)
    {
        dst = static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
              (static_cast<uint32_t>(a) << 24);
        return;
    }
    const float sa = a / 255.0f, fa = da / 255.0f;
    const float oa = sa + fa * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * sa + d * fa * (1 - sa)) / oa + 0.5f); };
    const uint8_t dr = dst & 0xFF, dg = (dst >> 8) & 0xFF, db = (dst >> 16) & 0xFF;
    dst = static_cast<uint32_t>(mix(r, dr)) | (static_cast<uint32_t>(mix(g, dg)) << 8) |
          (static_cast<uint32_t>(mix(b, db)) << 16) | (static_cast<uint32_t>(ToByte(oa)) << 24);
}
} // namespace

TextBitmap TextRasterizer::Rasterize(const TextLayoutResult& layout)
{
    TextBitmap out;
    out.width = static_cast<int>(std::ceil(layout.width));
    out.height = static_cast<int>(std::ceil(layout.height));
    if (out.width <= 0 || out.height <= 0)
        return {};
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    RasterRun raster;
    for (const auto& line : layout.lines)
        for (const auto& run : line.runs)
        {
            if (!run.font || !run.font->Render(run.utf8, run.pixelSize, run.shape, raster))
                continue;
            const FontMetrics m = run.font->Metrics(run.pixelSize);
            const int x0 = static_cast<int>(std::lround(line.x + run.x));
            const int y0 = static_cast<int>(std::lround(line.baseline)) - m.ascent;
            const uint8_t r = run.style.hasColor ? ToByte(run.style.color.r) : 255;
            const uint8_t g = run.style.hasColor ? ToByte(run.style.color.g) : 255;
            const uint8_t b = run.style.hasColor ? ToByte(run.style.color.b) : 255;
            const float alpha = run.style.hasColor ? run.style.color.a : 1.0f;
            for (int y = 0; y < raster.height; ++y)
            {
                const int ty = y0 + y;
                if (ty < 0 || ty >= out.height)
                    continue;
                for (int x = 0; x < raster.width; ++x)
                {
                    const int tx = x0 + x;
                    if (tx < 0 || tx >= out.width)
                        continue;
                    const uint8_t coverage = raster.alpha[static_cast<size_t>(y) * raster.width + x];
                    if (coverage)
                        Blend(out.pixels[static_cast<size_t>(ty) * out.width + tx], r, g, b,
                              static_cast<uint8_t>(coverage * alpha + 0.5f));
                }
            }
        }
    return out;
}
} // namespace engine
