// The renderer's side of a frame: filling a draw list, submitting it, and making procedural sprites.
#include "engine/render/CubeMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"
#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

using namespace engine;

namespace
{
// A screen of 300 images (a 10 x 30 grid of tiles over six textures, in runs of three) and 50 cubes.
void FillScreen(DrawList& list)
{
    list.Clear();
    for (int i = 0; i < 300; ++i)
    {
        const float x = static_cast<float>(i % 10) * 100, y = static_cast<float>(i / 10) * 60;
        list.AddRect({x, y, 96, 56}, Color::White(), static_cast<TextureId>(1 + (i / 3) % 6));
    }
    for (int i = 0; i < 50; ++i)
        CubeMesh::Append(list, {static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100, 40, 40},
                         Color::FromRGBA32(200, 80, 80));
}

void BM_DrawListFill(benchmark::State& state)
{
    DrawList list;
    for (auto _ : state)
    {
        FillScreen(list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.counters["quads"] = static_cast<double>(list.QuadCount());
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_DrawListFill);

void BM_NullRendererFrame(benchmark::State& state)
{
    NullRenderer renderer({1080, 1920});
    DrawList list;
    FillScreen(list);
    for (auto _ : state)
    {
        renderer.BeginFrame(Color::Black());
        renderer.Submit(list);
        renderer.EndFrame();
    }
}
BENCHMARK(BM_NullRendererFrame);

// Runs `frames` with an SdlRenderer on a hidden 540 x 960 window in software, six small sprites in the store.
// `ownSurface`: drawn straight into the window's surface, as partial drawing needs.
template <class Frames> void InSoftwareWindow(benchmark::State& state, bool ownSurface, Frames frames)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        state.SkipWithError("no SDL video");
        return;
    }
    if (ownSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (sdl)
    {
        TextureStore::Clear();
        for (int i = 0; i < 6; ++i)
            ProceduralSprites::RoundedRect(64 + i, 64, 12);
        SdlRenderer renderer(sdl);
        frames(renderer);
    }
    else
        state.SkipWithError("no software renderer");
    ProceduralSprites::ClearCache();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Software rasterisation on the offscreen driver: an upper bound for the headless screenshot path.
void BM_SdlSoftwareFrame(benchmark::State& state)
{
    InSoftwareWindow(state, false,
                     [&](SdlRenderer& renderer)
                     {
                         DrawList list;
                         FillScreen(list);
                         for (auto _ : state)
                         {
                             renderer.Invalidate(); // drawn whole, not skipped as unchanged
                             renderer.BeginFrame(Color::Black());
                             renderer.Submit(list);
                             renderer.EndFrame();
                         }
                     });
}
BENCHMARK(BM_SdlSoftwareFrame)->Unit(benchmark::kMillisecond);

// A still screen under a moving sprite and a glow pulsing in place, as the tutorial's hand and row: drawn
// where it changed (0) or whole each frame (1).
void BM_SdlSoftwareChangingFrame(benchmark::State& state)
{
    InSoftwareWindow(
        state, true,
        [&](SdlRenderer& renderer)
        {
            const TextureId glow = ProceduralSprites::RoundedRect(128, 128, 40).texture;
            DrawList list;
            int frame = 0;
            long drawn = 0;
            for (auto _ : state)
            {
                FillScreen(list);
                const float t = static_cast<float>(frame % 120) / 120.0f;
                list.AddRect({20, 400, 500, 90}, Color::White().WithAlpha(0.4f + 0.4f * t), glow);
                list.AddRect({200 + 60 * t, 300 - 120 * t, 70, 110}, Color::White(), 1);
                if (state.range(0) == 1) renderer.Invalidate();
                renderer.BeginFrame(Color::Black());
                renderer.Submit(list);
                renderer.EndFrame();
                drawn += renderer.drawnPixelCount();
                ++frame;
            }
            state.counters["drawn share"] = static_cast<double>(drawn) / (540.0 * 960.0 * std::max(1, frame));
        });
}
BENCHMARK(BM_SdlSoftwareChangingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A picture of every alpha, `width` x 100, blended 1:1 onto a window's pixels (XRGB8888), tinted as the glow
// of a highlighted row is, or not: by SDL's blitter, as its software renderer copies a texture (no `path`),
// or by the engine's loop. Same pixels out.
void BlendPicture(benchmark::State& state, bool tinted, std::optional<PixelBlend::Path> path, int width = 100)
{
    constexpr int kRows = 100;
    std::vector<uint32_t> picture(static_cast<size_t>(width) * kRows), window(540 * 960, 0x00203040u);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint32_t>((i * 7) % 256) << 24 | 0x80C0E0u;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), width, kRows, 32, width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(window.data(), 540, 960, 32, 540 * 4, SDL_PIXELFORMAT_RGB888);
    if (!from || !to || (path && !PixelBlend::Runs(*path)))
    {
        state.SkipWithError(from && to ? "the processor lacks this path" : "no surfaces");
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        return;
    }
    const PixelBlend::Tint tint = tinted ? PixelBlend::Tint{140, 180, 255, 153} : PixelBlend::Tint{};
    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(from, tint.a);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
    {
        if (!path)
        {
            SDL_Rect at{200, 400, width, kRows};
            SDL_BlitSurface(from, nullptr, to, &at);
        }
        else
            PixelBlend::Run(picture.data(), static_cast<size_t>(width), window.data() + 400 * 540 + 200, 540,
                            width, kRows, tint, PixelBlend::Mode::Blend, false, *path);
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * width * kRows);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

// By SDL (0) or by the engine on the widest path the processor has (1).
void BM_BlendTintedCopy(benchmark::State& state)
{
    BlendPicture(state, true, state.range(0) == 0 ? std::nullopt : std::optional(PixelBlend::Widest()));
}
BENCHMARK(BM_BlendTintedCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BlendUntintedCopy(benchmark::State& state)
{
    BlendPicture(state, false, state.range(0) == 0 ? std::nullopt : std::optional(PixelBlend::Widest()));
}
BENCHMARK(BM_BlendUntintedCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The engine's loop on each path, one pixel a step (0), four (1) or eight (2), 100 pixels wide or 14, as the
// corners of a glow are, where what is left after the last whole step weighs most.
void BM_BlendTintedPath(benchmark::State& state)
{
    BlendPicture(state, true, static_cast<PixelBlend::Path>(state.range(0)),
                 static_cast<int>(state.range(1)));
}
BENCHMARK(BM_BlendTintedPath)->ArgsProduct({{0, 1, 2}, {100, 14}})->Unit(benchmark::kMicrosecond);

void BM_BlendUntintedPath(benchmark::State& state)
{
    BlendPicture(state, false, static_cast<PixelBlend::Path>(state.range(0)),
                 static_cast<int>(state.range(1)));
}
BENCHMARK(BM_BlendUntintedPath)->ArgsProduct({{0, 1, 2}, {100, 14}})->Unit(benchmark::kMicrosecond);

// A screen of about 1400 quads of which three small ones, in two commands, move or fade each frame: the list
// made afresh (0) or overwritten in place (1), as a draw pass that patches its list does. Little is drawn,
// so what is left is finding the damage and keeping the renderer's caches.
void BM_SdlSoftwareFewQuadsMove(benchmark::State& state)
{
    InSoftwareWindow(state, true,
                     [&](SdlRenderer& renderer)
                     {
                         const bool inPlace = state.range(0) == 1;
                         // Cells 100, 110 and 400 of the board move or fade: their vertices, and those of the
                         // frame before.
                         const uint32_t moving[] = {100, 110, 400};
                         DrawList list;
                         const auto fill = [&](float t)
                         {
                             FillScreen(list);
                             for (uint32_t i = 0; i < 950; ++i)
                             {
                                 const bool moves = i == moving[0] || i == moving[1] || i == moving[2];
                                 const float x = static_cast<float>(i % 50) * 10.8f + (moves ? 3 * t : 0);
                                 list.AddRect({x, 500 + static_cast<float>(i / 50) * 12, 10, 10},
                                              Color::White().WithAlpha(moves ? 0.5f + 0.5f * t : 1.0f),
                                              static_cast<TextureId>(1 + (i / 25) % 6));
                             }
                         };
                         fill(0);
                         const auto boardAt = static_cast<uint32_t>(list.vertices().size()) - 950 * 4;
                         const std::vector<Vertex> still = list.vertices();
                         int frame = 0;
                         long drawn = 0;
                         for (auto _ : state)
                         {
                             const float t = static_cast<float>(frame % 2);
                             if (inPlace)
                             {
                                 for (const uint32_t cell : moving)
                                 {
                                     Vertex quad[4];
                                     std::copy_n(still.begin() + boardAt + cell * 4, 4, quad);
                                     for (Vertex& v : quad)
                                     {
                                         v.position.x += 3 * t;
                                         v.color.a = 0.5f + 0.5f * t;
                                     }
                                     list.OverwriteVertices(boardAt + cell * 4, quad);
                                 }
                             }
                             else
                                 fill(t);
                             renderer.BeginFrame(Color::Black());
                             renderer.Submit(list);
                             renderer.EndFrame();
                             drawn += renderer.drawnPixelCount();
                             ++frame;
                         }
                         state.counters["quads"] = static_cast<double>(list.QuadCount());
                         state.counters["drawn share"] =
                             static_cast<double>(drawn) / (540.0 * 960.0 * std::max(1, frame));
                     });
}
BENCHMARK(BM_SdlSoftwareFewQuadsMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Finding where a frame of about 1400 quads differs from the one shown when a row of `range(0)` small tiles
// fades, as the highlighted row of the board does: the list overwritten in place, so its log names them.
void BM_FrameDamageRowFades(benchmark::State& state)
{
    DrawList shown;
    FillScreen(shown);
    for (int i = 0; i < 950; ++i)
        shown.AddRect({static_cast<float>(i % 50) * 10.8f, 500 + static_cast<float>(i / 50) * 12, 10, 10},
                      Color::White(), static_cast<TextureId>(1 + (i / 25) % 6));
    const auto boardAt = static_cast<uint32_t>(shown.vertices().size()) - 950 * 4;
    std::vector<DrawList> was{shown}, now{shown};
    // One graphic of many quads, written over in one run.
    const uint32_t from = boardAt + 200 * 4;
    std::vector<Vertex> row(shown.vertices().begin() + from,
                            shown.vertices().begin() + from + static_cast<uint32_t>(state.range(0)) * 4);
    for (Vertex& v : row)
        v.color.a = 0.5f;
    now[0].OverwriteVertices(from, row);
    const FrameDamage::Versions versions = FrameDamage::VersionsOf(was);
    FrameDamage damage;
    damage.Presented(was, versions, Color::Black(), {540, 960}, {});
    std::vector<PixelBox> boxes;
    for (auto _ : state)
        benchmark::DoNotOptimize(damage.Find(now, versions, Color::Black(), {540, 960}, boxes));
    state.counters["rects"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_FrameDamageRowFades)->Arg(8)->Arg(140)->Unit(benchmark::kMicrosecond);

void BM_BevelUncached(benchmark::State& state)
{
    const BevelColors colors = BevelColors::FromBase(Color::FromRGBA32(60, 140, 220));
    for (auto _ : state)
    {
        ProceduralSprites::ClearCache();
        benchmark::DoNotOptimize(ProceduralSprites::Bevel(colors, static_cast<int>(state.range(0))));
    }
    ProceduralSprites::ClearCache();
}
BENCHMARK(BM_BevelUncached)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_BevelCached(benchmark::State& state)
{
    const BevelColors colors = BevelColors::FromBase(Color::FromRGBA32(60, 140, 220));
    ProceduralSprites::Bevel(colors, 128);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProceduralSprites::Bevel(colors, 128));
    ProceduralSprites::ClearCache();
}
BENCHMARK(BM_BevelCached);

// The shapes the menu's first frame paints: a button's face and shadow, a coin's disc and ring.
void BM_PaintMenuShapes(benchmark::State& state)
{
    for (auto _ : state)
    {
        ProceduralSprites::ClearCache(true);
        for (const Sprite& s :
             {ProceduralSprites::RoundedRect(128, 128, 36), ProceduralSprites::SoftShadow(128, 40, 24, 0.45f),
              ProceduralSprites::Circle(128), ProceduralSprites::Ring(128, 6)})
            benchmark::DoNotOptimize(TextureStore::Get(s.texture)); // painted when first read
    }
    ProceduralSprites::ClearCache(true);
}
BENCHMARK(BM_PaintMenuShapes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
