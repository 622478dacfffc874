#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{
// Linear RGBA in [0, 1], as the content and the renderer use it.
struct Color
{
    float r = 1, g = 1, b = 1, a = 1;

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    static Color FromRGBA32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // "#RRGGBB" or "#RRGGBBAA"; false (and the colour untouched) when malformed.
    static bool TryParseHtml(std::string_view text, Color& out);
    std::string ToHtml() const; // "#RRGGBBAA"
    static Color Lerp(const Color& a, const Color& b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};
} // namespace engine
