/*
 * Converts between UTF-8 bytes and code points. Decode reads the length of a sequence from its
 * lead byte, gathers six bits from each following byte, then checks the result before accepting
 * it. Encode runs Append over every code point, and Append picks one to four bytes by the size of
 * the value.
 */
#include "engine/text/Utf8.h"

namespace engine
{
std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    // Each step consumes at least one byte per code point, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n)
    {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80)
        {
            out.push_back(b0);
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0)
        {
            extra = 1;
            cp = b0 & 0x1F;
        }
        else if ((b0 & 0xF0) == 0xE0)
        {
            extra = 2;
            cp = b0 & 0x0F;
        }
        else if ((b0 & 0xF8) == 0xF0)
        {
            extra = 3;
            cp = b0 & 0x07;
        }
        else
        {
            // A stray continuation byte, or a lead byte of no known form, ends up here.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The sequence's last byte sits at i + extra, so this stops the loop below from reading
        // past the end.
        if (i + extra >= n)
        {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Smallest value that needs each count of extra bytes; anything lower is an overlong form.
        // C0 80 would give 0, below 0x80, and is rejected.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            out.push_back(U'\uFFFD');
            // Stepping one byte instead of the whole sequence keeps valid text after a broken one:
            // E2 82 41 gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
void Utf8::Append(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out.push_back(static_cast<char>(cp));
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        Append(out, cp);
    return out;
}
} // namespace engine
