#pragma once
#include <cstddef>
#include <cstdint>

namespace engine
{
// A tinted 1:1 copy of 32-bit pixels onto a window's pixels, computing exactly what SDL's software blitter
// computes for it (its rounding, and what it leaves in the top byte), only several pixels at a time. The
// source is RGBA bytes in memory (SDL's ABGR8888 on little-endian machines, as the renderer's textures are)
// and must never have been stretched by SDL, which picks other arithmetic for a surface once it was. The
// destination is XRGB8888, or ARGB8888 with `destinationAlpha`.
class PixelBlend
{
public:
    struct Tint
    {
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    enum class Mode
    {
        Blend, // SDL_BLENDMODE_BLEND
        Copy,  // SDL_BLENDMODE_NONE
    };

    // How many pixels a step takes: one, four (SSE2) or eight (AVX2). All give the same bits.
    enum class Path
    {
        Plain,
        Sse2,
        Avx2,
    };

    // `width` x `height` pixels; strides in pixels. Runs on the widest path the processor has.
    static void Run(const uint32_t* source, size_t sourceStride, uint32_t* destination,
                    size_t destinationStride, int width, int height, Tint tint, Mode mode,
                    bool destinationAlpha);
    // The same on `path`, or on the widest one there is if the processor lacks it: for tests and
    // benchmarks, which check and time each.
    static void Run(const uint32_t* source, size_t sourceStride, uint32_t* destination,
                    size_t destinationStride, int width, int height, Tint tint, Mode mode,
                    bool destinationAlpha, Path path);
    static bool Runs(Path path);
    static Path Widest();
};
} // namespace engine
