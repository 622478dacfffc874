#pragma once
#include "engine/core/Color.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// The look of a stretch of characters, as the tags set it.
struct TextStyle
{
    bool hasColor = false; // false: the component's colour (white in the texture, tinted when drawn)
    Color color = Color::White();
    float size = 0; // 0: the label's size
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// Characters [start, end) of the stripped text share one style.
struct StyleSpan
{
    size_t start = 0;
    size_t end = 0;
    TextStyle style;
};

struct RichTextResult
{
    std::u32string text;          // tags removed
    std::vector<StyleSpan> spans; // cover the text in order, no gaps
};

// Markup tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b>, and their closing tags.
// A tag that does not parse, or a closing tag with nothing open, stays in the text as written.
class RichText
{
public:
    static RichTextResult Parse(std::u32string_view text);
    // No markup: the whole text in the default style.
    static RichTextResult Plain(std::u32string_view text);
    // Named colours accepted by <color=name>.
    static bool TryNamedColor(std::string_view name, Color& out);
};
} // namespace engine
