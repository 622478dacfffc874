#pragma once
#include <cstdint>
#include <vector>

namespace engine
{
struct TextLayoutResult;

// A laid-out text as RGBA8 pixels (0xAABBGGRR, row 0 at the top): white glyphs with coverage in alpha, so the
// vertex colour tints them; spans with a colour tag are drawn in that colour.
struct TextBitmap
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class TextRasterizer
{
public:
    static TextBitmap Rasterize(const TextLayoutResult& layout);
};
} // namespace engine
