#include "engine/render/PixelBlend.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine
{
namespace
{
using Tint = PixelBlend::Tint;
using Mode = PixelBlend::Mode;

// RGBA bytes to the destination's BGRA order, alpha on top.
uint32_t Swapped(uint32_t s)
{
    return (s & 0xFF00FF00u) | (s & 0xFFu) << 16 | (s >> 16 & 0xFFu);
}

// A tinted pixel, as SDL's generated blitters make it: the tint multiplied in and divided by 255, then for a
// blend the colour premultiplied by its alpha and laid over the destination. An XRGB destination gets a zero
// top byte.
uint32_t TintedPixel(uint32_t s, uint32_t d, Tint t, Mode mode, bool destinationAlpha)
{
    uint32_t r = (s & 0xFFu) * t.r / 255, g = (s >> 8 & 0xFFu) * t.g / 255, b = (s >> 16 & 0xFFu) * t.b / 255;
    const uint32_t a = (s >> 24) * t.a / 255;
    if (mode == Mode::Copy) return (destinationAlpha ? a << 24 : 0) | r << 16 | g << 8 | b;
    r = r * a / 255, g = g * a / 255, b = b * a / 255;
    const uint32_t k = 255 - a;
    r += k * (d >> 16 & 0xFFu) / 255, g += k * (d >> 8 & 0xFFu) / 255, b += k * (d & 0xFFu) / 255;
    const uint32_t top = destinationAlpha ? a + k * (d >> 24) / 255 : 0;
    return top << 24 | r << 16 | g << 8 | b;
}

// An untinted pixel, as SDL's per-pixel alpha blitter makes it: clear pixels leave the destination alone,
// opaque ones are copied, the rest mix by a shift of 8 rather than a division by 255, and the top byte is
// blended as alpha whatever the format. An untinted copy onto XRGB keeps the destination's top byte.
uint32_t PlainPixel(uint32_t s, uint32_t d, Mode mode, bool destinationAlpha)
{
    const uint32_t swapped = Swapped(s);
    if (mode == Mode::Copy) return destinationAlpha ? swapped : (swapped & 0x00FFFFFFu) | (d & 0xFF000000u);
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return swapped;
    uint32_t out = (a + ((d >> 24) * (255 - a) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((d >> shift & 0xFFu) * (256 - a) + (swapped >> shift & 0xFFu) * a) >> 8) << shift;
    return out;
}

#if defined(__SSE2__)
// x / 255 for x up to 255 * 255, in each 16-bit lane: (x * 0x8081) >> 23 is exact there.
__m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha lane copied over its four lanes.
__m128i AlphaLanes(__m128i v)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__m128i SwappedLanes(__m128i s)
{
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(s, keep), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, low), 16),
                                                             _mm_and_si128(_mm_srli_epi32(s, 16), low)));
}

// Two pixels in 16-bit lanes (B, G, R, A each), tinted as TintedPixel does.
__m128i TintedHalf(__m128i s, __m128i d, __m128i tint, Mode mode)
{
    s = Div255(_mm_mullo_epi16(s, tint));
    if (mode == Mode::Copy) return s;
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i a = AlphaLanes(s);
    // Colours times alpha; alpha times 255, which keeps it.
    s = Div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_andnot_si128(alphaLane, a), alphaLane)));
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(s, Div255(_mm_mullo_epi16(k, d)));
}

void TintedRow(const uint32_t* src, uint32_t* dst, int width, Tint t, Mode mode, bool destinationAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m128i top = destinationAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
    int x = 0;
    for (; x + 4 <= width; x += 4)
    {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // Clear pixels blend to the destination itself, less an XRGB top byte.
        if (mode == Mode::Blend &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(raw, 24), zero)) == 0xFFFF)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(d, top));
            continue;
        }
        const __m128i s = SwappedLanes(raw);
        const __m128i lo = TintedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, mode);
        const __m128i hi = TintedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, mode);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_packus_epi16(lo, hi), top));
    }
    for (; x < width; ++x)
        dst[x] = TintedPixel(src[x], dst[x], t, mode, destinationAlpha);
}

// Two pixels in 16-bit lanes, mixed as PlainPixel mixes a pixel neither clear nor opaque.
__m128i PlainHalf(__m128i s, __m128i d)
{
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i a = AlphaLanes(s);
    // Colours: (d * (256 - a) + s * a) >> 8. Alpha: (d * (255 - a) + 256 * a) >> 8, the same as
    // a + (d * (255 - a) >> 8). Neither sum passes 65535.
    const __m128i kept = _mm_add_epi16(_mm_sub_epi16(_mm_set1_epi16(256), a), alphaLane);
    const __m128i from =
        _mm_or_si128(_mm_andnot_si128(alphaLane, s), _mm_and_si128(alphaLane, _mm_set1_epi16(256)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, kept), _mm_mullo_epi16(from, a)), 8);
}

void PlainRow(const uint32_t* src, uint32_t* dst, int width, Mode mode, bool destinationAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i opaque = _mm_set1_epi32(255);
    int x = 0;
    for (; x + 4 <= width; x += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i swapped = SwappedLanes(s);
        __m128i out;
        if (mode == Mode::Copy)
            out = destinationAlpha ? swapped
                                   : _mm_or_si128(_mm_andnot_si128(top, swapped), _mm_and_si128(top, d));
        else
        {
            const __m128i alpha = _mm_srli_epi32(s, 24);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            const __m128i full = _mm_cmpeq_epi32(alpha, opaque);
            const __m128i mixed =
                _mm_packus_epi16(PlainHalf(_mm_unpacklo_epi8(swapped, zero), _mm_unpacklo_epi8(d, zero)),
                                 PlainHalf(_mm_unpackhi_epi8(swapped, zero), _mm_unpackhi_epi8(d, zero)));
            out = _mm_or_si128(_mm_andnot_si128(clear, mixed), _mm_and_si128(clear, d));
            out = _mm_or_si128(_mm_andnot_si128(full, out), _mm_and_si128(full, swapped));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
    for (; x < width; ++x)
        dst[x] = PlainPixel(src[x], dst[x], mode, destinationAlpha);
}
#else
void TintedRow(const uint32_t* src, uint32_t* dst, int width, Tint t, Mode mode, bool destinationAlpha)
{
    for (int x = 0; x < width; ++x)
        dst[x] = TintedPixel(src[x], dst[x], t, mode, destinationAlpha);
}

void PlainRow(const uint32_t* src, uint32_t* dst, int width, Mode mode, bool destinationAlpha)
{
    for (int x = 0; x < width; ++x)
        dst[x] = PlainPixel(src[x], dst[x], mode, destinationAlpha);
}
#endif
} // namespace

void PixelBlend::Run(const uint32_t* source, size_t sourceStride, uint32_t* destination,
                     size_t destinationStride, int width, int height, Tint tint, Mode mode,
                     bool destinationAlpha)
{
    // SDL leaves the plain blitters for its generated ones as soon as any part of the tint is not 255.
    const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* src = source + static_cast<size_t>(y) * sourceStride;
        uint32_t* dst = destination + static_cast<size_t>(y) * destinationStride;
        if (tinted)
            TintedRow(src, dst, width, tint, mode, destinationAlpha);
        else
            PlainRow(src, dst, width, mode, destinationAlpha);
    }
}
} // namespace engine
