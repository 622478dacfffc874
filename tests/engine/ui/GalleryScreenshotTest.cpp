/*
 * Draws the gallery scene offscreen, saves a screenshot and checks that the listed widgets have
 * left something visible in it. The picture is written to a file and read back through
 * TextureStore, so saving and loading are tested along with drawing. No reference picture is
 * needed, because each widget's pixels are compared with the left margin of the same row. Where
 * the platform cannot draw pixels, the test is skipped.
 */
#include "app/gallery/GalleryScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SceneContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/LabelFactory.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineFixture.h"
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using namespace engine;

namespace
{
struct Rgb
{
    int r, g, b;
};
// Red is in the lowest byte, then green, then blue, and the top byte is ignored: 0x402010 gives r
// 16, g 32, b 64. The caller must keep x and y inside the image, as nothing is checked here.
Rgb At(const TextureData& img, int x, int y)
{
    const uint32_t p =
        img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}
// The sum of the three channel differences, from 0 to 765. Colours that differ by 10 in each
// channel are 30 apart, which does not pass the "> 30" used below.
int Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
} // namespace

using GalleryScreenshotTest = EngineFixture;

TEST_F(GalleryScreenshotTest, EveryWidgetRegionIsDrawn)
{
    constexpr int kW = 540, kH = 960;
    HeadlessPlatform platform({kW, kH});
    if (!platform.drawsPixels()) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    Renderer* renderer = platform.renderer();
    Renderer::SetCurrent(renderer);
    SceneContext context;
    context.contentDir = TESSEL_CONTENT_DIR;
    context.screenSize = {kW, kH};
    context.headless = true;
    BuildGalleryScene(context);
    for (int i = 0; i < 3; ++i)
    {
        renderer->BeginFrame(Color::FromRGBA32(27, 22, 64));
        // A fixed step makes the scene's clock the same on each run, however long the drawing
        // takes.
        FrameLoop::Instance().Step(1.0f / 60.0f);
        renderer->EndFrame();
    }
    const std::string path = (std::filesystem::path(TESSEL_BINARY_DIR) / "gallery_test.png").string();
    ASSERT_TRUE(renderer->Screenshot(path));
    const TextureId id = TextureStore::LoadFile(path);
    const TextureData* img = TextureStore::Get(id);
    ASSERT_NE(img, nullptr);
    // The bounds checks below use kW and kH, so a picture of another size must stop the test here.
    ASSERT_EQ(img->width, kW);
    ASSERT_EQ(img->height, kH);

    // Not blank: many distinct colours.
    std::set<uint32_t> colours;
    // Dividing 540 by 7 leaves 1, so the sampled columns shift from row to row. The mask drops the
    // top byte, so that alpha alone does not make a new colour.
    for (size_t i = 0; i < img->pixels.size(); i += 7)
        colours.insert(img->pixels[i] & 0xFFFFFF);
    EXPECT_GT(colours.size(), 200u);

    // Each widget's rectangle holds pixels unlike the background of the same row (the left margin is
    // background).
    const char* widgets[] = {"Gallery/Frame/Widgets/Play Button", "Gallery/Frame/Widgets/Slider",
                             "Gallery/Frame/Widgets/Toggle",      "Gallery/Frame/Widgets/Dropdown",
                             "Gallery/Frame/Scroll View",         "Gallery/Frame/Progress Bar",
                             "Gallery/Frame/Radial Timer",        "Gallery/Frame/Star",
                             "Gallery/Frame/Bevel Tile",          "Gallery/Frame/Cube",
                             "Gallery/Frame/English Label",       "Gallery/Frame/Persian Label",
                             "Gallery/Frame/Show Popup Button"};
    for (const char* path : widgets)
    {
        GameObject* go = scene->Find(path);
        ASSERT_NE(go, nullptr) << path;
        Rect r;
        ASSERT_TRUE(UiSystem::ScreenRectOf(go, r)) << path;
        int differing = 0, total = 0;
        // Starting one pixel in keeps the widget's edges out, and a step of two in both directions
        // samples about a quarter of the pixels.
        for (int y = static_cast<int>(r.yMin()) + 1; y < static_cast<int>(r.yMax()) - 1; y += 2)
            for (int x = static_cast<int>(r.xMin()) + 1; x < static_cast<int>(r.xMax()) - 1; x += 2)
            {
                // Samples off the picture are left out of the total too, so the share is that of
                // the visible part. A widget wholly off the picture leaves the total at zero and
                // fails before the division.
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const int row = kH - 1 - y; // the image's rows run from the top
                ++total;
                differing += Distance(At(*img, x, row), At(*img, 2, row)) > 30;
            }
        ASSERT_GT(total, 0) << path;
        EXPECT_GT(static_cast<float>(differing) / static_cast<float>(total), 0.15f) << path;
    }
}
