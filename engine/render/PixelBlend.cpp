#include "engine/render/PixelBlend.h"
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels a step where the processor has AVX2, asked at run time: the build itself targets any x86-64.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TESSEL_BLEND_AVX2
#include <immintrin.h>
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

void TintedRowPlain(const uint32_t* src, uint32_t* dst, int width, Tint t, Mode mode, bool destinationAlpha)
{
    for (int x = 0; x < width; ++x)
        dst[x] = TintedPixel(src[x], dst[x], t, mode, destinationAlpha);
}

void PlainRowPlain(const uint32_t* src, uint32_t* dst, int width, Mode mode, bool destinationAlpha)
{
    for (int x = 0; x < width; ++x)
        dst[x] = PlainPixel(src[x], dst[x], mode, destinationAlpha);
}

#if defined(__SSE2__)
// The highest source alpha that each tint alpha turns clear: a * tintAlpha / 255 is 0 exactly while
// a * tintAlpha <= 254. A table, as rows are short and a division would cost a fair part of one.
constexpr std::array<uint8_t, 256> kClearUpTo = []
{
    std::array<uint8_t, 256> upTo{};
    upTo[0] = 255;
    for (int a = 1; a < 256; ++a)
        upTo[static_cast<size_t>(a)] = static_cast<uint8_t>(254 / a);
    return upTo;
}();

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

// Four tinted pixels. `top` keeps the bits the destination format has; `clearUpTo` is kClearUpTo's.
inline void TintedFour(const uint32_t* src, uint32_t* dst, __m128i tint, __m128i top, __m128i clearUpTo,
                       Mode mode)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // Pixels the tint leaves clear blend to the destination itself, less an XRGB top byte: stored only
    // where that byte was set.
    if (mode == Mode::Blend && _mm_movemask_epi8(_mm_cmpgt_epi32(_mm_srli_epi32(raw, 24), clearUpTo)) == 0)
    {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(top, d), zero)) != 0xFFFF)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_and_si128(d, top));
        return;
    }
    const __m128i s = SwappedLanes(raw);
    const __m128i lo = TintedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, mode);
    const __m128i hi = TintedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, mode);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_and_si128(_mm_packus_epi16(lo, hi), top));
}

__m128i TintLanes(Tint t)
{
    return _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
}

__m128i TopLanes(bool destinationAlpha)
{
    return destinationAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
}

void TintedRowSse2(const uint32_t* src, uint32_t* dst, int width, Tint t, Mode mode, bool destinationAlpha)
{
    const __m128i tint = TintLanes(t), top = TopLanes(destinationAlpha);
    const __m128i clearUpTo = _mm_set1_epi32(kClearUpTo[t.a]);
    int x = 0;
    for (; x + 4 <= width; x += 4)
        TintedFour(src + x, dst + x, tint, top, clearUpTo, mode);
    TintedRowPlain(src + x, dst + x, width - x, t, mode, destinationAlpha);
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

// Four untinted pixels.
inline void PlainFour(const uint32_t* src, uint32_t* dst, Mode mode, bool destinationAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i swapped = SwappedLanes(s);
    __m128i out;
    if (mode == Mode::Copy)
        out =
            destinationAlpha ? swapped : _mm_or_si128(_mm_andnot_si128(top, swapped), _mm_and_si128(top, d));
    else
    {
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) return;
        const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const __m128i mixed =
            _mm_packus_epi16(PlainHalf(_mm_unpacklo_epi8(swapped, zero), _mm_unpacklo_epi8(d, zero)),
                             PlainHalf(_mm_unpackhi_epi8(swapped, zero), _mm_unpackhi_epi8(d, zero)));
        out = _mm_or_si128(_mm_andnot_si128(clear, mixed), _mm_and_si128(clear, d));
        out = _mm_or_si128(_mm_andnot_si128(full, out), _mm_and_si128(full, swapped));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

void PlainRowSse2(const uint32_t* src, uint32_t* dst, int width, Mode mode, bool destinationAlpha)
{
    int x = 0;
    for (; x + 4 <= width; x += 4)
        PlainFour(src + x, dst + x, mode, destinationAlpha);
    PlainRowPlain(src + x, dst + x, width - x, mode, destinationAlpha);
}
#endif

#if defined(TESSEL_BLEND_AVX2)
// The same arithmetic as the SSE2 steps, on eight pixels: each 128-bit half holds four, and every
// unpack, shuffle and pack stays within its half, so pixels come out where they went in.
#define AVX2 __attribute__((target("avx2")))
// A step used twice in a row, which the compiler would otherwise leave as a call.
#define AVX2_STEP __attribute__((target("avx2"), always_inline)) inline

AVX2 __m256i Div255(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

AVX2 __m256i AlphaLanes(__m256i v)
{
    const __m256i alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                                           6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(v, alpha);
}

// RGBA bytes to BGRA, and the first (`high` false) or last two pixels of each half widened to 16-bit lanes
// in that order, in one shuffle.
AVX2 __m256i SwappedWide(__m256i s, bool high)
{
    const __m256i first = _mm256_setr_epi8(2, -1, 1, -1, 0, -1, 3, -1, 6, -1, 5, -1, 4, -1, 7, -1, 2, -1, 1,
                                           -1, 0, -1, 3, -1, 6, -1, 5, -1, 4, -1, 7, -1);
    const __m256i last = _mm256_setr_epi8(10, -1, 9, -1, 8, -1, 11, -1, 14, -1, 13, -1, 12, -1, 15, -1, 10,
                                          -1, 9, -1, 8, -1, 11, -1, 14, -1, 13, -1, 12, -1, 15, -1);
    return _mm256_shuffle_epi8(s, high ? last : first);
}

AVX2 __m256i Swapped(__m256i s)
{
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3,
                                           6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    return _mm256_shuffle_epi8(s, order);
}

AVX2 __m256i TintedHalf(__m256i s, __m256i d, __m256i tint, Mode mode)
{
    s = Div255(_mm256_mullo_epi16(s, tint));
    if (mode == Mode::Copy) return s;
    const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0x00FF000000000000ull));
    const __m256i a = AlphaLanes(s);
    s = Div255(_mm256_mullo_epi16(s, _mm256_or_si256(_mm256_andnot_si256(alphaLane, a), alphaLane)));
    const __m256i k = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(s, Div255(_mm256_mullo_epi16(k, d)));
}

// The first `count` pixels of eight, the others zero, read in pieces of four, two and one, and stored so:
// some processors take far longer over masked loads and stores than over these.
AVX2 __m256i LoadFirst(const uint32_t* src, int count)
{
    __m128i low = _mm_setzero_si128(), high = _mm_setzero_si128();
    __m128i* piece = &low;
    if (count >= 4)
    {
        low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        piece = &high;
        src += 4, count -= 4;
    }
    if (count >= 2)
    {
        const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
        *piece = count == 3 ? _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(src[2]))) : two;
    }
    else if (count == 1)
        *piece = _mm_cvtsi32_si128(static_cast<int>(src[0]));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

AVX2 void StoreFirst(uint32_t* dst, __m256i v, int count)
{
    __m128i part = _mm256_castsi256_si128(v);
    if (count >= 4)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), part);
        part = _mm256_extracti128_si256(v, 1);
        dst += 4, count -= 4;
    }
    if (count >= 2)
    {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), part);
        part = _mm_srli_si128(part, 8);
        dst += 2, count -= 2;
    }
    if (count == 1) *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(part));
}

// Eight tinted pixels into `out`; false where the tint leaves them all clear over a destination that
// already holds the result.
AVX2_STEP bool TintedEight(__m256i raw, __m256i d, __m256i tint, __m256i top, __m256i clearUpTo, Mode mode,
                           __m256i& out)
{
    if (mode == Mode::Blend)
    {
        const __m256i seen = _mm256_cmpgt_epi32(_mm256_srli_epi32(raw, 24), clearUpTo);
        if (_mm256_testz_si256(seen, seen))
        {
            out = _mm256_and_si256(d, top);
            return !_mm256_testz_si256(d, _mm256_andnot_si256(top, _mm256_set1_epi32(-1)));
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = TintedHalf(SwappedWide(raw, false), _mm256_unpacklo_epi8(d, zero), tint, mode);
    const __m256i hi = TintedHalf(SwappedWide(raw, true), _mm256_unpackhi_epi8(d, zero), tint, mode);
    out = _mm256_and_si256(_mm256_packus_epi16(lo, hi), top);
    return true;
}

AVX2 void TintedRowAvx2(const uint32_t* src, uint32_t* dst, int width, Tint t, Mode mode,
                        bool destinationAlpha)
{
    const __m256i tint = _mm256_broadcastsi128_si256(TintLanes(t));
    const __m256i top = _mm256_broadcastsi128_si256(TopLanes(destinationAlpha));
    const __m256i clearUpTo = _mm256_set1_epi32(kClearUpTo[t.a]);
    __m256i out;
    int x = 0;
    for (; x + 8 <= width; x += 8)
        if (TintedEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x)), tint, top, clearUpTo,
                        mode, out))
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
    // The last few in one step that neither reads nor writes past them: the lanes left out read as clear
    // pixels over black, and are not stored.
    if (x == width) return;
    if (TintedEight(LoadFirst(src + x, width - x), LoadFirst(dst + x, width - x), tint, top, clearUpTo, mode,
                    out))
        StoreFirst(dst + x, out, width - x);
}

AVX2 __m256i PlainHalf(__m256i s, __m256i d)
{
    const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
    const __m256i a = AlphaLanes(s);
    const __m256i kept = _mm256_add_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256), a), alphaLane);
    const __m256i from = _mm256_or_si256(_mm256_andnot_si256(alphaLane, s),
                                         _mm256_and_si256(alphaLane, _mm256_set1_epi16(256)));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d, kept), _mm256_mullo_epi16(from, a)), 8);
}

// Eight untinted pixels into `out`; false where all are clear, which leaves the destination as it was.
AVX2_STEP bool PlainEight(__m256i s, __m256i d, Mode mode, bool destinationAlpha, __m256i& out)
{
    if (mode == Mode::Copy)
    {
        const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        out = destinationAlpha ? Swapped(s) : _mm256_blendv_epi8(Swapped(s), d, top);
        return true;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    if (_mm256_movemask_epi8(clear) == -1) return false;
    const __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i mixed = _mm256_packus_epi16(PlainHalf(SwappedWide(s, false), _mm256_unpacklo_epi8(d, zero)),
                                              PlainHalf(SwappedWide(s, true), _mm256_unpackhi_epi8(d, zero)));
    out = _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, d, clear), Swapped(s), full);
    return true;
}

AVX2 void PlainRowAvx2(const uint32_t* src, uint32_t* dst, int width, Mode mode, bool destinationAlpha)
{
    __m256i out;
    int x = 0;
    for (; x + 8 <= width; x += 8)
        if (PlainEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x)), mode, destinationAlpha,
                       out))
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
    if (x == width) return;
    if (PlainEight(LoadFirst(src + x, width - x), LoadFirst(dst + x, width - x), mode, destinationAlpha, out))
        StoreFirst(dst + x, out, width - x);
}
#undef AVX2
#undef AVX2_STEP
#endif

using TintedRow = void (*)(const uint32_t*, uint32_t*, int, Tint, Mode, bool);
using PlainRow = void (*)(const uint32_t*, uint32_t*, int, Mode, bool);

struct Rows
{
    TintedRow tinted;
    PlainRow plain;
};

Rows RowsFor(PixelBlend::Path path)
{
    switch (path)
    {
#if defined(TESSEL_BLEND_AVX2)
    case PixelBlend::Path::Avx2:
        return {TintedRowAvx2, PlainRowAvx2};
#endif
#if defined(__SSE2__)
    case PixelBlend::Path::Sse2:
        return {TintedRowSse2, PlainRowSse2};
#endif
    default:
        return {TintedRowPlain, PlainRowPlain};
    }
}
} // namespace

bool PixelBlend::Runs(Path path)
{
    switch (path)
    {
    case Path::Plain:
        return true;
#if defined(__SSE2__)
    case Path::Sse2:
        return true;
#endif
#if defined(TESSEL_BLEND_AVX2)
    case Path::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

PixelBlend::Path PixelBlend::Widest()
{
    // A look at a word the C runtime filled in at start-up: cheap enough to ask on every call.
    return Runs(Path::Avx2) ? Path::Avx2 : Runs(Path::Sse2) ? Path::Sse2 : Path::Plain;
}

void PixelBlend::Run(const uint32_t* source, size_t sourceStride, uint32_t* destination,
                     size_t destinationStride, int width, int height, Tint tint, Mode mode,
                     bool destinationAlpha)
{
    Run(source, sourceStride, destination, destinationStride, width, height, tint, mode, destinationAlpha,
        Widest());
}

void PixelBlend::Run(const uint32_t* source, size_t sourceStride, uint32_t* destination,
                     size_t destinationStride, int width, int height, Tint tint, Mode mode,
                     bool destinationAlpha, Path path)
{
    const Rows rows = RowsFor(Runs(path) ? path : Widest());
    // SDL leaves the plain blitters for its generated ones as soon as any part of the tint is not 255.
    const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* src = source + static_cast<size_t>(y) * sourceStride;
        uint32_t* dst = destination + static_cast<size_t>(y) * destinationStride;
        if (tinted)
            rows.tinted(src, dst, width, tint, mode, destinationAlpha);
        else
            rows.plain(src, dst, width, mode, destinationAlpha);
    }
}
} // namespace engine
