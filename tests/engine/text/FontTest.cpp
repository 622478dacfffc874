#include "engine/text/Font.h"
#include "engine/core/LogCapture.h"
#include "engine/text/FontLibrary.h"
#include "tests/engine/text/TextTestFonts.h"
#include <SDL.h>
#include <SDL_ttf.h>

using namespace engine;

namespace
{
// What the file gives when SDL_ttf opens it by itself at one size: the coverage of a run and its metrics.
struct Reference
{
    RasterRun run;
    FontMetrics metrics;
};

Reference OpenedAlone(const std::string& path, int size, const std::string& utf8, RunShape shape)
{
    Reference ref;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) return ref;
    TTF_SetFontDirection(font, shape.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, shape.arabicScript ? "Arab" : "Latn");
    ref.metrics = {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontHeight(font),
                   TTF_FontLineSkip(font)};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}))
    {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ref.run.width = argb->w;
        ref.run.height = argb->h;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                ref.run.alpha.push_back(static_cast<uint8_t>(
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      y * argb->pitch)[x] >>
                    24));
        SDL_FreeSurface(argb);
    }
    TTF_CloseFont(font);
    return ref;
}

using FontFile = TextTestFonts;

// One copy of the file serves every size: each size, asked in any order, rasters and measures as the file
// opened on its own at that size.
TEST_F(FontFile, EverySizeRastersAsTheFileOpenedAlone)
{
    const struct
    {
        std::string_view font;
        std::string text;
        RunShape shape;
    } cases[] = {
        {FontLibrary::kDefaultFont, "Place the blocks, 1234", {}},
        {FontLibrary::kArabicFont, "\xd8\xb3\xd8\xa8\xd8\xb2 \xd8\xa8\xd8\xa7\xd8\xb2\xdb\x8c", {true, true}},
    };
    for (const auto& c : cases)
    {
        Font* font = FontLibrary::Get(c.font);
        ASSERT_TRUE(font && font->IsValid()); // and SDL_ttf started
        for (int size : {36, 14, 170, 36, 60, 14})
        {
            SCOPED_TRACE(std::string(c.font) + " at " + std::to_string(size));
            const Reference ref = OpenedAlone(font->path(), size, c.text, c.shape);
            ASSERT_GT(ref.run.width, 0);
            RasterRun run;
            ASSERT_TRUE(font->Render(c.text, size, c.shape, run));
            EXPECT_EQ(run.width, ref.run.width);
            EXPECT_EQ(run.height, ref.run.height);
            EXPECT_TRUE(run.alpha == ref.run.alpha);
            const FontMetrics m = font->Metrics(size);
            EXPECT_EQ(m.ascent, ref.metrics.ascent);
            EXPECT_EQ(m.descent, ref.metrics.descent);
            EXPECT_EQ(m.lineSkip, ref.metrics.lineSkip);
            EXPECT_EQ(font->Measure(c.text, size, c.shape), ref.run.width);
        }
    }
}

// A file that cannot be read is said once and gives a font that draws and shapes nothing.
TEST_F(FontFile, UnreadableFileDrawsNothing)
{
    for (const std::string& path :
         {std::string(TESSEL_BINARY_DIR "/no-such-font.ttf"), std::string(TESSEL_BINARY_DIR)})
    {
        SCOPED_TRACE(path);
        LogCapture log;
        Font font("Missing", path);
        EXPECT_FALSE(font.IsValid());
        RasterRun run;
        EXPECT_FALSE(font.Render("abc", 24, {}, run));
        EXPECT_EQ(font.Measure("abc", 24, {}), 0);
        EXPECT_TRUE(font.Shape(U"abc", 24, {}).empty());
        EXPECT_FALSE(font.HasGlyph(U'a'));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Font: cannot open " + path));
    }
}
} // namespace
