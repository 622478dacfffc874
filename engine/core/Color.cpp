/*
 * Converts colours between bytes, hex text and the float form, and blends them. Parsing ends in
 * FromRGBA32 and ToHtml goes back the other way, so a byte survives the round trip.
 */
#include "engine/core/Color.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine
{
Color Color::FromRGBA32(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool Color::TryParseHtml(std::string_view text, Color& out)
{
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i)
    {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k)
        {
            const char c = text[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = FromRGBA32(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]));
    return true;
}

std::string Color::ToHtml() const
{
    // Clamping keeps a channel to two digits; 0.5 gives 127.5, which rounds to 128 and prints as
    // "80".
    auto byte = [](float f)
    { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Color Color::Lerp(const Color& x, const Color& y, float t)
{
    // Outside [0, 1] the nearer end colour is returned.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
} // namespace engine
