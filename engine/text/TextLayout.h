#pragma once
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSettings.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// A piece of a line drawn with one font, size, direction and style, at x pixels from the line's left edge.
struct PlacedRun
{
    Font* font = nullptr;
    int pixelSize = 0;
    RunShape shape;
    TextStyle style;
    std::string utf8; // logical order; the shaper puts right-to-left runs in display order
    float x = 0;
    int width = 0;
};

struct TextLine
{
    std::vector<PlacedRun> runs; // display order, left to right
    float x = 0;                 // left edge inside the block (horizontal alignment)
    float width = 0;
    float top = 0;      // pixels down from the block's top
    float baseline = 0; // pixels down from the block's top
    float height = 0;
    size_t start = 0, end = 0; // the characters of the stripped text this line shows
};

// A string broken into lines and runs, in pixels, ready to rasterise. Empty when no font could be opened.
struct TextLayoutResult
{
    std::vector<TextLine> lines;
    std::u32string text; // with tags stripped
    float width = 0;     // the widest line
    float height = 0;    // top of the first line to the bottom of the last
    float fontSize = 0;  // the size used, in layout units (best fit may shrink it)
    bool truncated = false;
    bool rightToLeft = false; // the first paragraph's base direction
};

// Rich-text parsing, paragraph bidi levels, font fallback, word wrap, visual reordering and alignment.
class TextLayout
{
public:
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings);
    // How many layouts have been computed (not served from a cache), for tests and benchmarks.
    static uint64_t BuildCount();
};
} // namespace engine
