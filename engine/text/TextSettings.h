#pragma once
#include "engine/ui/TextAnchor.h"
#include <cstdint>
#include <string>

namespace engine
{
// What happens to lines that do not fit the rectangle's height.
enum class TextOverflow : uint8_t
{
    Overflow, // drawn past the rectangle
    Truncate  // lines that do not fit are dropped (the first line always stays)
};

// Base direction of a paragraph; Auto takes it from the first strong character.
enum class TextDirection : uint8_t
{
    Auto,
    LeftToRight,
    RightToLeft
};

enum class FontStyle : uint8_t
{
    Normal,
    Bold
};

// Everything a layout depends on besides the string. Sizes are in layout units; pixelScale turns them into
// the pixels the text is rasterised at (the canvas scale), so text stays sharp at any resolution.
struct TextSettings
{
    std::string font; // empty: the global font
    FontStyle style = FontStyle::Normal;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // word wrap at the width; off: lines run past it
    float width = 0;  // 0 or less: unbounded
    float height = 0; // 0 or less: unbounded
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1;
    bool richText = true;
    TextDirection direction = TextDirection::Auto;
    bool bestFit = false; // shrink between the two sizes until the text fits the rectangle
    float minSize = 10;
    float maxSize = 40;
    float pixelScale = 1;

    bool operator==(const TextSettings&) const = default;
};

inline bool IsRight(TextAnchor a)
{
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
inline bool IsCenter(TextAnchor a)
{
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter;
}
inline bool IsLower(TextAnchor a)
{
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}
inline bool IsMiddle(TextAnchor a)
{
    return a == TextAnchor::MiddleLeft || a == TextAnchor::MiddleCenter || a == TextAnchor::MiddleRight;
}
// 0 for left/upper, 0.5 for center/middle, 1 for right/lower.
inline float HorizontalFactor(TextAnchor a)
{
    return IsRight(a) ? 1.0f : IsCenter(a) ? 0.5f : 0.0f;
}
inline float VerticalFactor(TextAnchor a)
{
    return IsLower(a) ? 1.0f : IsMiddle(a) ? 0.5f : 0.0f;
}
} // namespace engine
