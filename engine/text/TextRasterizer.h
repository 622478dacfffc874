#pragma once
#include <cstdint>
#include <vector>

namespace engine
{
struct TextLayoutResult;

// A laid-out text as RGBA8 pixels (0xAABBGGRR, row 0 at the top): white glyphs with coverage in alpha, so the
// vertex colour tints them; spans with a colour tag are drawn in that colour.
// Glyphs may reach past the layout's box (tall marks, overhangs): the bitmap grows to hold them, and
// (originX, originY) is where the box's top-left corner lies in it.
struct TextBitmap
{
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    std::vector<uint32_t> pixels;
};

class TextRasterizer
{
public:
    static TextBitmap Rasterize(const TextLayoutResult& layout);
};
} // namespace engine
