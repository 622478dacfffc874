#include "engine/render/PixelBlend.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace
{
constexpr int kSize = 256;

// Every alpha against every value of one channel (columns), the channel changing with the row, the other two
// scattered. The alpha is the row's in runs of 16 columns, so whole steps are clear or opaque, and in the
// runs between shifted by the column, so neighbours differ. A destination of scattered pixels, top byte
// included.
std::vector<uint32_t> Source()
{
    std::vector<uint32_t> pixels;
    uint32_t seed = 7;
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t shift = 8 * (y % 3);
            const uint32_t alpha = (x & 16) != 0 ? (y + x) & 0xFFu : y;
            pixels.push_back(alpha << 24 | ((seed >> 8) & 0xFFFFFFu & ~(0xFFu << shift)) | x << shift);
        }
    return pixels;
}

std::vector<uint32_t> Destination()
{
    std::vector<uint32_t> pixels;
    uint32_t seed = 11;
    for (int i = 0; i < kSize * kSize; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        pixels.push_back(seed);
    }
    return pixels;
}

SDL_Surface* SurfaceOf(std::vector<uint32_t>& pixels, Uint32 format)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, format);
}
} // namespace

// The loop, on every path this processor runs, against SDL's own blit of the same pixels: every tint SDL
// treats apart (none, alpha only, colour only, both, clear, black), both blend modes, both window formats.
TEST(PixelBlendTest, BlendsEveryPixelExactlyAsSdlBlitsIt)
{
    const PixelBlend::Tint tints[] = {
        {255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0},   {200, 100, 30, 255},
        {120, 160, 255, 77},  {0, 0, 0, 255},       {255, 255, 254, 255},
    };
    const struct
    {
        PixelBlend::Mode mode;
        SDL_BlendMode sdl;
    } modes[] = {{PixelBlend::Mode::Blend, SDL_BLENDMODE_BLEND},
                 {PixelBlend::Mode::Copy, SDL_BLENDMODE_NONE}};
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};
    // Whole, and widths that leave each count of pixels after the last step of 8 (AVX2) or 4 (SSE2): 13
    // (5; 1), 3, 10 (2), 14 (6; 2), and ending at the last pixel of both pictures, where a step reading or
    // writing too far leaves them, 12 (4; 0), 7 (7; 3) and 1.
    const SDL_Rect parts[][2] = {{{0, 0, kSize, kSize}, {0, 0, kSize, kSize}},
                                 {{3, 5, 13, 7}, {101, 40, 13, 7}},
                                 {{0, 0, 3, kSize}, {7, 0, 3, kSize}},
                                 {{20, 30, 10, 40}, {60, 90, 10, 40}},
                                 {{40, 100, 14, 50}, {200, 150, 14, 50}},
                                 {{244, 247, 12, 9}, {244, 247, 12, 9}},
                                 {{249, 1, 7, kSize - 1}, {249, 1, 7, kSize - 1}},
                                 {{255, 0, 1, kSize}, {255, 0, 1, kSize}}};
    const struct
    {
        PixelBlend::Path path;
        const char* name;
    } paths[] = {{PixelBlend::Path::Plain, "plain"},
                 {PixelBlend::Path::Sse2, "SSE2"},
                 {PixelBlend::Path::Avx2, "AVX2"}};

    std::vector<uint32_t> source = Source();
    SDL_Surface* from = SurfaceOf(source, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(from, nullptr) << SDL_GetError();
    for (const PixelBlend::Tint& tint : tints)
        for (const auto& mode : modes)
            for (const Uint32 format : formats)
                for (const auto& part : parts)
                {
                    const std::vector<uint32_t> before = Destination();
                    std::vector<uint32_t> sdl = before;
                    SDL_Surface* to = SurfaceOf(sdl, format);
                    ASSERT_NE(to, nullptr) << SDL_GetError();
                    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
                    SDL_SetSurfaceAlphaMod(from, tint.a);
                    SDL_SetSurfaceBlendMode(from, mode.sdl);
                    SDL_Rect src = part[0], dst = part[1];
                    ASSERT_EQ(SDL_BlitSurface(from, &src, to, &dst), 0) << SDL_GetError();
                    SDL_FreeSurface(to);

                    const auto [sx, sy, w, h] = part[0];
                    const auto [dx, dy, dw, dh] = part[1];
                    for (const auto& path : paths)
                    {
                        if (!PixelBlend::Runs(path.path)) continue;
                        std::vector<uint32_t> ours = before;
                        PixelBlend::Run(source.data() + sy * kSize + sx, kSize, ours.data() + dy * kSize + dx,
                                        kSize, w, h, tint, mode.mode, format == SDL_PIXELFORMAT_ARGB8888,
                                        path.path);
                        size_t differ = 0, first = 0;
                        for (size_t i = 0; i < sdl.size(); ++i)
                            if (sdl[i] != ours[i] && differ++ == 0) first = i;
                        EXPECT_EQ(differ, 0u)
                            << path.name << ": tint " << int(tint.r) << "," << int(tint.g) << ","
                            << int(tint.b) << "," << int(tint.a) << " mode " << mode.sdl << " onto "
                            << SDL_GetPixelFormatName(format) << " " << w << "x" << h << ": first at "
                            << first << " want " << std::hex << sdl[first] << " got " << ours[first];
                    }
                }
    SDL_FreeSurface(from);
}
