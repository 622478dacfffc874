#include "engine/render/SdlRenderer.h"
#include "PatchInPlace.h"
#include "engine/core/GlobalState.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureStore.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace
{
constexpr int kW = 64, kH = 48;

// A hidden window on the offscreen driver with a software renderer; the test is skipped where SDL video is
// missing.
class SdlRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "SDL video unavailable: " << SDL_GetError();
        // As the game's software path: no GL-backed window surface behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
        engine::GlobalState::ResetAll();
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    void TearDown() override
    {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        engine::GlobalState::ResetAll();
        for (const auto& shot : shots)
            std::filesystem::remove(shot);
    }

    struct Pixel
    {
        int r, g, b;
    };
    // Top-left origin, as every image tool reads it.
    static Pixel At(SDL_Surface* s, int x, int y)
    {
        Uint8 r, g, b, a;
        SDL_LockSurface(s);
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_UnlockSurface(s);
        SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    SDL_Surface* Capture(const char* name)
    {
        const std::string shot =
            (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
        shots.push_back(shot);
        if (!renderer->Screenshot(shot)) return nullptr;
        return IMG_Load(shot.c_str());
    }
    // What the window shows now, read back from the renderer.
    std::vector<uint32_t> WindowPixels() const
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4), 0)
            << SDL_GetError();
        return pixels;
    }
    void Frame(const DrawList& list, const Color& clear)
    {
        renderer->BeginFrame(clear);
        renderer->Submit(list);
        renderer->EndFrame();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::string> shots; // every picture taken, removed at the end
};

} // namespace

#define EXPECT_PIXEL(p, R, G, B)                                                                             \
    do                                                                                                       \
    {                                                                                                        \
        const auto _p = (p);                                                                                 \
        EXPECT_NEAR(_p.r, R, 2);                                                                             \
        EXPECT_NEAR(_p.g, G, 2);                                                                             \
        EXPECT_NEAR(_p.b, B, 2);                                                                             \
    } while (0)

TEST_F(SdlRendererTest, RedQuadOnBlueLandsBottomLeftInTheScreenshot)
{
    EXPECT_EQ(renderer->OutputSize(), Vector2Int(kW, kH));
    DrawList list;
    list.AddRect({8, 8, 16, 16}, Color::FromRGBA32(255, 0, 0)); // engine space: near the bottom-left corner
    // A stretched, tinted texture near the top-right (software rendering takes a filtered copy for these).
    const TextureId white = TextureStore::Create(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    list.PushClip({0, 0, kW, kH});
    list.AddRect({40, 30, 16, 12}, Color::FromRGBA32(0, 255, 0), white);
    list.PopClip();
    Frame(list, Color::FromRGBA32(0, 0, 255));

    SDL_Surface* img = Capture("tessel_render_quad.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, kW);
    EXPECT_EQ(img->h, kH);
    EXPECT_PIXEL(At(img, 16, kH - 16), 255, 0, 0); // the quad's centre, rows counted from the top
    EXPECT_PIXEL(At(img, 16, 16), 0, 0, 255);      // the same column near the top: not flipped onto it
    EXPECT_PIXEL(At(img, 0, 0), 0, 0, 255);
    EXPECT_PIXEL(At(img, kW - 1, kH - 1), 0, 0, 255);
    EXPECT_PIXEL(At(img, 48, kH - 36), 0, 255, 0);
    EXPECT_PIXEL(At(img, 48, kH - 24), 0, 0, 255);
    EXPECT_PIXEL(At(img, 48, kH - 45), 0, 0, 255);
    SDL_FreeSurface(img);
}

TEST_F(SdlRendererTest, TexturesReuploadOnANewVersionAndClipsApply)
{
    const TextureId tex = TextureStore::Create(1, 1, {0xFF0000FFu}); // red
    DrawList list;
    list.PushClip({0, 0, 32, 24}); // the bottom-left quarter only
    list.AddRect({0, 0, 64, 48}, Color::White(), tex);
    list.PopClip();
    Frame(list, Color::Black());
    EXPECT_EQ(renderer->uploadedTextureCount(), 1);

    TextureStore::Update(tex, 1, 1, {0xFF00FF00u}); // green
    Frame(list, Color::Black());
    SDL_Surface* img = Capture("tessel_render_clip.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_PIXEL(At(img, 10, 36), 0, 255, 0);
    EXPECT_PIXEL(At(img, 10, 10), 0, 0, 0); // above the clip: a clip flipped the wrong way shows here
    EXPECT_PIXEL(At(img, 50, 36), 0, 0, 0);
    SDL_FreeSurface(img);

    // A released texture draws as plain white instead of failing.
    TextureStore::Release(tex);
    Frame(list, Color::Black());
    img = Capture("tessel_render_released.png");
    ASSERT_NE(img, nullptr);
    EXPECT_PIXEL(At(img, 10, 36), 255, 255, 255);
    SDL_FreeSurface(img);
}

TEST_F(SdlRendererTest, ScreenshotIntoAMissingFolderCreatesIt)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("tessel_render_shots_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    Frame(DrawList{}, Color::FromRGBA32(10, 20, 30));
    const std::string path = (dir / "a.png").string();
    EXPECT_TRUE(renderer->Screenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_PIXEL(At(img, 3, 3), 10, 20, 30);
    SDL_FreeSurface(img);
    std::filesystem::remove_all(dir);
}

TEST_F(SdlRendererTest, HalfTransparentShapesBlendOverWhatIsBelow)
{
    // A fader is an untextured quad at partial opacity: it must darken, not cover.
    DrawList list;
    list.AddRect({0, 0, kW, kH}, Color::FromRGBA32(0, 0, 0, 128));
    Frame(list, Color::FromRGBA32(255, 255, 255));
    SDL_Surface* img = Capture("tessel_render_fader.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    const auto p = At(img, kW / 2, kH / 2);
    EXPECT_NEAR(p.r, 127, 3);
    EXPECT_NEAR(p.g, 127, 3);
    SDL_FreeSurface(img);
}

TEST_F(SdlRendererTest, ARecordingRendererStillScreenshotsTheLastFrame)
{
    renderer->SetDrawEachFrame(false);
    DrawList list;
    list.AddRect({8, 8, 16, 16}, Color::FromRGBA32(255, 0, 0));
    Frame(list, Color::FromRGBA32(0, 0, 255));
    EXPECT_EQ(renderer->lastFrameStats().quads, 1);
    SDL_Surface* img = Capture("tessel_render_recorded.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_PIXEL(At(img, 16, kH - 16), 255, 0, 0);
    EXPECT_PIXEL(At(img, 0, 0), 0, 0, 255);
    SDL_FreeSurface(img);
}

// A frame like the one on screen is neither drawn nor presented; every kind of change, and a window that lost
// its contents, brings the next frame back.
TEST_F(SdlRendererTest, OnlyAChangedFrameIsDrawnAndPresented)
{
    const TextureId tex = TextureStore::Create(1, 1, {0xFF0000FFu});
    DrawList list;
    list.AddRect({8, 8, 16, 16}, Color::White(), tex);
    Color clear = Color::Black();
    Frame(list, clear);
    EXPECT_EQ(renderer->presentedFrameCount(), 1);
    Frame(list, clear);
    EXPECT_EQ(renderer->presentedFrameCount(), 1) << "a still frame is skipped";

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"clear colour", [&] { clear = Color::FromRGBA32(0, 0, 255); }},
        {"a moved quad",
         [&] {
             list.AddRect({30, 8, 4, 4}, Color::White());
         }},
        {"a clip",
         [&]
         {
             list.PushClip({0, 0, 20, 20});
             list.AddRect({10, 10, 4, 4}, Color::White());
             list.PopClip();
         }},
        {"a texture's new pixels", [&] { TextureStore::Update(tex, 1, 1, {0xFF00FF00u}); }},
        {"an exposed window", [&] { renderer->Invalidate(); }},
        {"a screenshot",
         [&]
         {
             SDL_Surface* shotImage = Capture("tessel_render_still.png");
             ASSERT_NE(shotImage, nullptr);
             SDL_FreeSurface(shotImage);
         }},
    };
    for (const auto& [what, change] : changes)
    {
        const int before = renderer->presentedFrameCount();
        change();
        Frame(list, clear);
        EXPECT_EQ(renderer->presentedFrameCount(), before + 1) << what;
        Frame(list, clear);
        EXPECT_EQ(renderer->presentedFrameCount(), before + 1) << what << ", then still";
    }
    // Skipped frames still count as frames, and a screenshot shows the last one.
    EXPECT_EQ(renderer->frameCount(), 2 + 2 * static_cast<int>(changes.size()));
    SDL_Surface* img = Capture("tessel_render_still.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_PIXEL(At(img, 16, kH - 16), 0, 255, 0);
    SDL_FreeSurface(img);
}

// Software frames are drawn only around what changed since the window last showed; after every kind of
// change the window shows exactly what drawing the whole frame shows. The textures have a different value
// in every texel, so any shift in sampling shows.
TEST_F(SdlRendererTest, AFrameDrawnOnlyWhereItChangedMatchesTheWholeFrame)
{
    const auto ramp = [](int w, int h, uint32_t alpha, uint32_t red)
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(alpha << 24 | static_cast<uint32_t>(y * 255 / std::max(1, h - 1)) << 16 |
                                 static_cast<uint32_t>(x * 255 / std::max(1, w - 1)) << 8 | red);
        return pixels;
    };
    const TextureId sky = TextureStore::Create(4, 32, ramp(4, 32, 255, 0x40));
    // A vertical gradient: every row one colour.
    std::vector<uint32_t> duskPixels;
    for (uint32_t y = 0; y < 32; ++y)
        for (int x = 0; x < 4; ++x)
            duskPixels.push_back((100 + y * 4) << 24 | (y * 8) << 16 | (255 - y * 5) << 8 | 0x30);
    const TextureId dusk = TextureStore::Create(4, 32, duskPixels);
    const TextureId tile = TextureStore::Create(7, 5, ramp(7, 5, 200, 0x40));
    const TextureId hand = TextureStore::Create(5, 9, ramp(5, 9, 255, 0x40));
    const TextureId glyphs = TextureStore::Create(16, 8, ramp(16, 8, 230, 0x80)); // four 4 x 8 letters
    // A glow: clear in the middle and along its top row.
    std::vector<uint32_t> ringPixels = ramp(8, 8, 220, 0xC0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (y == 0 || (x >= 2 && x < 6 && y >= 2 && y < 6))
                ringPixels[static_cast<size_t>(y) * 8 + x] &= 0x00FFFFFFu;
    const TextureId ring = TextureStore::Create(8, 8, ringPixels);
    struct Scene
    {
        float handX = 3, handY = 3, handAlpha = 1;
        float fade = 0.35f;
        bool faderShown = true;
        std::vector<int> text = {0, 1, 2};
        Color skyTint = Color::White();
        float glow = 0.5f;
        float frameGlow = 0.6f;
    } scene;
    const auto frame = [&]
    {
        DrawList list;
        list.AddRect({0, 0, kW, kH}, scene.skyTint, sky); // stretched under everything
        list.AddRect({0, 0, kW, kH}, Color::White().WithAlpha(0.8f), dusk);
        list.AddRect({5.5f, 6.25f, 37, 23}, Color::FromRGBA32(255, 200, 160), tile);
        list.PushClip({20, 10, 30, 30});
        list.AddRect({12, 14, 40, 21}, Color::White(), tile); // cut by its clip: drawn as triangles
        list.AddRect({22, 12, 14, 9}, Color::White(), tile);  // inside its clip: a filtered copy
        list.PopClip();
        if (scene.faderShown)
            list.AddRect({30, 2, 20, 13}, Color::FromRGBA32(0, 0, 0, 255).WithAlpha(scene.fade));
        for (size_t i = 0; i < scene.text.size(); ++i)
            list.AddRect({40.5f + 6.0f * static_cast<float>(i), 36, 5, 10}, Color::White(), glyphs,
                         {0.25f * static_cast<float>(scene.text[i]), 0, 0.25f, 1});
        list.AddRect({scene.handX, scene.handY, 11.5f, 17}, Color::White().WithAlpha(scene.handAlpha), hand);
        list.AddRect({26.5f, 22.25f, 33, 21}, Color::FromRGBA32(120, 160, 255).WithAlpha(scene.glow), ring);
        list.AddRect({44, 4, 8, 6}, Color::FromRGBA32(120, 160, 255).WithAlpha(scene.glow), ring,
                     {0.25f, 0.25f, 0.5f, 0.5f}); // only its clear middle
        // A card's sliced middle, opaque, white and tinted, where the hand passes.
        list.AddRect({2.5f, 2.25f, 14, 30}, Color::White(), ring, {0, 3.0f / 8, 1, 0});
        list.AddRect({17.25f, 2.5f, 8, 30}, Color::FromRGBA32(230, 240, 250), tile, {3.0f / 7, 0, 0, 1});
        list.AddRect({2.75f, 33.5f, 18, 7}, Color::White().WithAlpha(0.7f), tile, {0, 0.5f, 1, 0});
        // One texel column stretched (a sliced sprite's middle): sampled as triangles.
        list.AddRect({8.25f, 30.5f, 20, 8.5f}, Color::FromRGBA32(96, 159, 255).WithAlpha(scene.glow * 0.6f),
                     ring, {3.0f / 8, 0, 0, 1});
        // A frame of four bands with nothing in its middle, and a tile drawn over its inside.
        const Color band = Color::FromRGBA32(140, 180, 255).WithAlpha(scene.frameGlow);
        list.AddRect({33.5f, 3, 28, 3.5f}, band, ring, {0, 0, 1, 0.25f});
        list.AddRect({33.5f, 18.5f, 28, 3.5f}, band, ring, {0, 0.75f, 1, 0.25f});
        list.AddRect({33.5f, 6.5f, 3.5f, 12}, band, ring, {0, 0.25f, 0.25f, 0.5f});
        list.AddRect({58, 6.5f, 3.5f, 12}, band, ring, {0.75f, 0.25f, 0.25f, 0.5f});
        list.AddRect({36, 8, 20.5f, 9}, Color::White(), tile);
        return list;
    };
    const Color clear = Color::FromRGBA32(20, 30, 40);
    const long whole = static_cast<long>(kW) * kH;
    Frame(frame(), clear);
    EXPECT_EQ(renderer->drawnPixelCount(), whole);

    // Each step changes the scene `frames` times (twice unless given), each change drawn as a frame; with
    // `restored`, its last frame starts from a kept picture of what is under the change.
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool drawnWhole;
        int frames = 2;
        bool restored = false;
    } steps[] = {
        {"the hand moves over the stretched sky", [&] { scene.handX += 1.5f, scene.handY += 0.25f; }, false},
        {"the hand moves and fades over the tile",
         [&] { scene.handX += 3.3f, scene.handY += 2.7f, scene.handAlpha -= 0.1f; }, false},
        {"the hand half-transparent across the clipped tiles",
         [&]
         {
             scene.handX += 4, scene.handY += 2;
             scene.handAlpha = 0.5f;
         },
         false},
        // A moving sprite keeps a wider picture of what is under it, which serves while it stays inside.
        {"the hand slides a pixel a frame over the still tiles", [&] { scene.handX += 1; }, false, 8, true},
        {"the hand slides on while the fader under it fades",
         [&]
         {
             scene.handX -= 1;
             scene.fade += 0.05f;
         },
         false, 3},
        {"the hand slides back over the still tiles", [&] { scene.handX -= 1; }, false, 12, true},
        {"the fader fades", [&] { scene.fade += 0.2f; }, false},
        // In place frame after frame: later frames start from the kept picture of what is under the glow.
        {"the glow pulses over the still tiles and text",
         [&] { scene.glow = scene.glow > 0.5f ? 0.3f : 0.8f; }, false, 5, true},
        {"the glow pulses while a letter under it changes",
         [&]
         {
             scene.glow = scene.glow > 0.5f ? 0.3f : 0.8f;
             scene.text[0] = (scene.text[0] + 1) % 4;
         },
         false, 4},
        {"a frame's bands pulse around a tile over its middle",
         [&] { scene.frameGlow = scene.frameGlow > 0.5f ? 0.25f : 0.9f; }, false, 5, true},
        {"the fader is removed, then put back", [&] { scene.faderShown = !scene.faderShown; }, false},
        {"a letter of the text changes", [&] { scene.text[1] = (scene.text[1] + 1) % 4; }, false},
        {"the text grows by a letter", [&] { scene.text.push_back(3); }, false},
        // The tiles cover most of this small window.
        {"the tile gets new pixels", [&] { TextureStore::Update(tile, 7, 5, ramp(7, 5, 180, 0x90)); }, true},
        {"the hand at the top-right corner, half outside", [&] { scene.handX = 58, scene.handY = 38; },
         false},
        {"the sky under everything changes tint", [&] { scene.skyTint = Color::FromRGBA32(200, 255, 220); },
         true},
    };
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.frames; ++i)
        {
            step.change();
            Frame(frame(), clear);
        }
        if (step.drawnWhole)
            EXPECT_EQ(renderer->drawnPixelCount(), whole) << step.what;
        else
            EXPECT_LT(renderer->drawnPixelCount(), whole) << step.what;
        if (step.restored)
        {
            EXPECT_GT(renderer->restoredPixelCount(), 0) << step.what;
        }
        const std::vector<uint32_t> drawnInPlaces = WindowPixels();
        renderer->Invalidate();
        Frame(frame(), clear);
        EXPECT_EQ(renderer->drawnPixelCount(), whole) << step.what << ": drawn whole";
        const std::vector<uint32_t> drawnWhole = WindowPixels();
        size_t differ = 0;
        for (size_t i = 0; i < drawnWhole.size(); ++i)
            differ += drawnWhole[i] != drawnInPlaces[i];
        EXPECT_EQ(differ, 0u) << step.what;
    }
}

// A wide vertical gradient drawn in a whole frame looks exactly as SDL's own filtered stretch of it.
TEST_F(SdlRendererTest, AWideVerticalGradientLooksAsSdlStretchesIt)
{
    // Every row one colour; `alpha` of row y.
    const auto gradient = [](const std::function<uint32_t(uint32_t)>& alpha)
    {
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < 32; ++y)
            for (int x = 0; x < 4; ++x)
                pixels.push_back(alpha(y) << 24 | (y * 8) << 16 | (255 - y * 5) << 8 | (40 + y * 3));
        return pixels;
    };
    const struct
    {
        const char* what;
        std::vector<uint32_t> pixels;
        Rect rect;
        Color tint;
        bool clipped;
    } cases[] = {
        {"opaque over the whole window",
         gradient([](uint32_t) { return 255u; }),
         {0, 0, kW, kH},
         Color::White(),
         false},
        {"opaque and tinted",
         gradient([](uint32_t) { return 255u; }),
         {0, 0, kW, kH},
         Color::FromRGBA32(200, 255, 220),
         false},
        {"opaque and half faded",
         gradient([](uint32_t) { return 255u; }),
         {0, 0, kW, kH},
         Color::FromRGBA32(255, 255, 255, 128),
         false},
        {"translucent rows at a fraction of a pixel",
         gradient([](uint32_t y) { return 100 + y * 4; }),
         {3.5f, 2.25f, 50.5f, 40},
         Color::White(),
         false},
        {"clear at the top, inside a clip",
         gradient([](uint32_t y) { return y < 8 ? 0u : 255u; }),
         {2, 1, 58, 44},
         Color::FromRGBA32(255, 240, 230, 230),
         true},
    };
    const Rect clipRect{1, 0, 61, 47};
    const Color clear = Color::FromRGBA32(20, 30, 40);
    for (const auto& c : cases)
    {
        const TextureId id = TextureStore::Create(4, 32, c.pixels);
        DrawList list;
        if (c.clipped) list.PushClip(clipRect);
        list.AddRect(c.rect, c.tint, id);
        if (c.clipped) list.PopClip();
        // Drawn after it, outside its clip: the clip must not outlive the gradient.
        list.AddRect({62, 46, 2, 2}, Color::White());
        renderer->Invalidate();
        Frame(list, clear);
        const std::vector<uint32_t> drawn = WindowPixels();
        // A screenshot draws into a texture, where SDL copies the strips rather than the engine's loop.
        SDL_Surface* shot = Capture("tessel_render_gradient.png");
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        size_t shotDiffers = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                const Pixel p = At(shot, x, y);
                const uint32_t w = drawn[static_cast<size_t>(y) * kW + x];
                shotDiffers += p.r != static_cast<int>(w & 0xFF) || p.g != static_cast<int>(w >> 8 & 0xFF) ||
                               p.b != static_cast<int>(w >> 16 & 0xFF);
            }
        SDL_FreeSurface(shot);
        EXPECT_EQ(shotDiffers, 0u) << c.what << ": the screenshot";

        SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 4, 32);
        ASSERT_NE(tex, nullptr) << SDL_GetError();
        SDL_UpdateTexture(tex, nullptr, c.pixels.data(), 4 * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 20, 30, 40, 255);
        SDL_RenderClear(sdl);
        const auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetTextureColorMod(tex, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
        SDL_SetTextureAlphaMod(tex, byte(c.tint.a));
        const SDL_Rect clip{1, kH - 47, 61, 47};
        if (c.clipped) SDL_RenderSetClipRect(sdl, &clip);
        const SDL_FRect to{c.rect.x, kH - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        const SDL_Rect from{0, 0, 4, 32};
        SDL_RenderCopyF(sdl, tex, &from, &to);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> stretched = WindowPixels();
        SDL_DestroyTexture(tex);

        size_t differ = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            const bool corner = i % kW >= 62 && i / kW < 2;
            if (!corner) differ += drawn[i] != stretched[i];
        }
        EXPECT_EQ(differ, 0u) << c.what;
        EXPECT_EQ(drawn[62] | 0xFF000000u, 0xFFFFFFFFu) << c.what << ": the quad after it";
        EXPECT_EQ(drawn[2 * kW - 1] | 0xFF000000u, 0xFFFFFFFFu) << c.what << ": the quad after it";
    }
}

// A wide gradient copied across from its strip leaves the clip as it was for the quads after it in its
// command: a shaded quad drawn after it reaches past the strip.
TEST_F(SdlRendererTest, AQuadAfterAGradientInItsCommandIsNotCutToTheGradient)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 32; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(0xFF000000u | (y * 8) << 16 | (255 - y * 5) << 8 | 0x40);
    const TextureId dusk = TextureStore::Create(4, 32, pixels);
    const auto frame = [&](float shift)
    {
        DrawList list;
        list.AddRect({0, 24, 44, 20}, Color::White(), dusk);
        const Vector2 corners[4] = {{8 + shift, 4}, {8 + shift, 34}, {30 + shift, 34}, {30 + shift, 4}};
        const Color shades[4] = {Color::White(), Color::FromRGBA32(255, 200, 200), Color::White(),
                                 Color::FromRGBA32(200, 200, 255)};
        list.AddQuad(corners, shades, dusk, {0, 0, 1, 1});
        return list;
    };
    const Color clear = Color::FromRGBA32(20, 30, 40);
    Frame(frame(0), clear);
    Frame(frame(3), clear);
    ASSERT_LT(renderer->drawnPixelCount(), static_cast<long>(kW) * kH);
    const std::vector<uint32_t> drawnInPlaces = WindowPixels();
    renderer->Invalidate();
    Frame(frame(3), clear);
    EXPECT_EQ(WindowPixels(), drawnInPlaces);
}

// Two small changes far apart are drawn as two small rectangles, not as the box around both.
TEST_F(SdlRendererTest, ChangesFarApartAreDrawnApart)
{
    const auto frame = [](float shift)
    {
        DrawList list;
        list.AddRect({0, 0, kW, kH}, Color::FromRGBA32(40, 60, 80));
        list.AddRect({1 + shift, 1, 4, 4}, Color::White());
        list.AddRect({20, 20, 10, 10}, Color::FromRGBA32(90, 0, 0));
        list.AddRect({58 - shift, 42, 4, 4}, Color::White());
        return list;
    };
    Frame(frame(0), Color::Black());
    Frame(frame(1), Color::Black());
    EXPECT_GT(renderer->drawnPixelCount(), 0);
    EXPECT_LE(renderer->drawnPixelCount(), 2L * 10 * 9) << "two boxes of the quads' old and new places";
}

// Once uploaded, pixels the store can make again leave it; a renderer that has not seen them gets them
// painted again and draws the same.
TEST_F(SdlRendererTest, AnUploadedTextureThatCanBePaintedAgainLeavesTheStore)
{
    const TextureId id =
        TextureStore::CreatePainted(2, 2, [] { return std::vector<uint32_t>(4, 0xFF00FF00u); });
    DrawList list;
    list.AddRect({0, 0, kW, kH}, Color::White(), id);
    Frame(list, Color::Black());
    EXPECT_TRUE(TextureStore::Peek(id)->pixels.empty());
    renderer = std::make_unique<SdlRenderer>(sdl);
    Frame(list, Color::Black());
    SDL_Surface* img = Capture("tessel_render_painted_again.png");
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_PIXEL(At(img, kW / 2, kH / 2), 0, 255, 0);
    SDL_FreeSurface(img);
}

// A list overwritten in place frame after frame draws, from the caches it carries over, exactly what the same
// frame built afresh draws whole: one renderer gets the patched list, a second one on its own window the list
// made anew each frame, drawn whole.
TEST_F(SdlRendererTest, AListOverwrittenInPlaceDrawsAsTheSameFrameBuiltAfresh)
{
    SDL_Window* otherWindow = SDL_CreateWindow("whole", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* otherSdl =
        otherWindow ? SDL_CreateRenderer(otherWindow, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!otherSdl)
    {
        if (otherWindow) SDL_DestroyWindow(otherWindow);
        GTEST_SKIP() << "no second software renderer: " << SDL_GetError();
    }
    {
        SdlRenderer wholeRenderer(otherSdl);
        // Every texel differs, so a shift in sampling shows.
        const auto ramp = [](int w, int h, uint32_t alpha)
        {
            std::vector<uint32_t> pixels;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels.push_back(alpha << 24 | static_cast<uint32_t>(y * 255 / (h - 1)) << 16 |
                                     static_cast<uint32_t>(x * 255 / (w - 1)) << 8 | 0x50);
            return pixels;
        };
        const TextureId sky = TextureStore::Create(4, 16, ramp(4, 16, 255));
        const TextureId tile = TextureStore::Create(7, 5, ramp(7, 5, 210));
        const TextureId hand = TextureStore::Create(5, 9, ramp(5, 9, 255));
        const TextureId glyphs = TextureStore::Create(16, 8, ramp(16, 8, 230));
        struct
        {
            float handX = 3, handY = 4, handAlpha = 1;
            float glow = 0.4f;
            int letters[3] = {0, 1, 2};
            float clippedX = 24;
            bool extra = false;
            Color edgeTint = Color::White(); // of the tile under the glow's edge
            uint32_t tileAlpha = 210;
        } scene;
        const auto frame = [&]
        {
            DrawList list;
            list.AddRect({0, 0, kW, kH}, Color::White(), sky);
            for (int i = 0; i < 4; ++i)
                list.AddRect({2.5f + 11.0f * static_cast<float>(i), 26, 10, 8},
                             i == 3 ? scene.edgeTint : Color::White(), tile);
            list.PushClip({20, 4, 24, 18});
            list.AddRect({scene.clippedX, 6, 9, 7}, Color::White(), tile);
            list.PopClip();
            for (int i = 0; i < 3; ++i)
                list.AddRect({36.5f + 6.0f * static_cast<float>(i), 36, 5, 10}, Color::White(), glyphs,
                             {0.25f * static_cast<float>(scene.letters[i]), 0, 0.25f, 1});
            if (scene.extra) list.AddRect({50, 4, 6, 6}, Color::FromRGBA32(200, 60, 60));
            list.AddRect({scene.handX, scene.handY, 11.5f, 17}, Color::White().WithAlpha(scene.handAlpha),
                         hand);
            // A glow over the letters, pulsing in place: later frames start from a kept picture of what is
            // under it, which a change under it must renew.
            list.AddRect({34.5f, 33.25f, 22, 15}, Color::FromRGBA32(120, 160, 255).WithAlpha(scene.glow));
            return list;
        };
        const auto pixelsOf = [](SDL_Renderer* r)
        {
            std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
            EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4), 0);
            return pixels;
        };
        const Color clear = Color::FromRGBA32(20, 30, 40);
        const auto pulse = [&] { scene.glow = scene.glow > 0.5f ? 0.3f : 0.7f; };
        DrawList kept = frame();
        Frame(kept, clear);
        const struct
        {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"the hand moves", [&] { scene.handX += 2.5f, scene.handY += 0.75f; }},
            {"the glow pulses", pulse},
            {"the glow pulses while a letter under it changes",
             [&]
             {
                 pulse();
                 scene.letters[1] = (scene.letters[1] + 1) % 4;
             }},
            {"the glow pulses while the hand moves and fades under it",
             [&]
             {
                 pulse();
                 scene.handX = 33, scene.handY = 30, scene.handAlpha = 0.6f;
             }},
            // Below the glow and across its edge, each drawn apart from it.
            {"the glow pulses while a tile across its edge changes",
             [&]
             {
                 pulse();
                 scene.edgeTint = scene.edgeTint.r < 1 ? Color::White() : Color::FromRGBA32(90, 200, 120);
             }},
            {"the glow pulses while the tiles get new pixels",
             [&]
             {
                 pulse();
                 scene.tileAlpha = scene.tileAlpha == 210 ? 120 : 210;
                 TextureStore::Update(tile, 7, 5, ramp(7, 5, scene.tileAlpha));
             }},
            {"nothing changes", [] {}},
            {"a clipped tile leaves its clip", [&] { scene.clippedX += 6; }},
            {"the hand moves and the glyphs get new pixels",
             [&]
             {
                 scene.handX -= 9;
                 TextureStore::Update(glyphs, 16, 8, ramp(16, 8, 160));
             }},
            {"a quad is added, then the hand moves on",
             [&]
             {
                 scene.extra = true;
                 scene.handY -= 4;
             }},
            {"the glow pulses again", pulse},
        };
        const long whole = static_cast<long>(kW) * kH;
        for (const auto& step : steps)
            for (int i = 0; i < 3; ++i)
            {
                step.change();
                const DrawList fresh = frame();
                PatchInPlace(kept, fresh);
                Frame(kept, clear);
                EXPECT_LT(renderer->drawnPixelCount(), whole) << step.what;
                wholeRenderer.Invalidate();
                wholeRenderer.BeginFrame(clear);
                wholeRenderer.Submit(fresh);
                wholeRenderer.EndFrame();
                EXPECT_EQ(wholeRenderer.drawnPixelCount(), whole);
                const std::vector<uint32_t> drawnInPlaces = pixelsOf(sdl), drawnWhole = pixelsOf(otherSdl);
                size_t differ = 0;
                for (size_t p = 0; p < drawnWhole.size(); ++p)
                    differ += drawnWhole[p] != drawnInPlaces[p];
                EXPECT_EQ(differ, 0u) << step.what << ", frame " << i;
            }
        // Many overwrites between two frames, more than the list remembers, end where the frame is.
        const DrawList fresh = frame();
        for (int i = 0; i < 100; ++i)
        {
            std::vector<Vertex> moved(kept.vertices().begin(), kept.vertices().begin() + 4);
            for (Vertex& v : moved)
                v.position.x += 0.5f;
            kept.OverwriteVertices(0, moved);
        }
        PatchInPlace(kept, fresh);
        Frame(kept, clear);
        wholeRenderer.Invalidate();
        wholeRenderer.BeginFrame(clear);
        wholeRenderer.Submit(fresh);
        wholeRenderer.EndFrame();
        EXPECT_EQ(pixelsOf(sdl), pixelsOf(otherSdl)) << "after more overwrites than are remembered";
    }
    SDL_DestroyRenderer(otherSdl);
    SDL_DestroyWindow(otherWindow);
}
