#include "engine/core/LogCapture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestFonts.h"
#include <algorithm>
#include <numeric>

using namespace engine;

namespace
{
class Shaping : public TextTestFonts
{
protected:
    Font* Arabic() { return FontLibrary::Get(FontLibrary::kArabicFont); }
    static constexpr RunShape kPersian{true, true};
};

// "سبز": seen, beh, zain. Seen takes its initial form, beh its medial form, zain its final form; none of them
// looks like the letter written alone.
TEST_F(Shaping, PersianWordUsesJoinedFormsNotTheIsolatedOnes)
{
    Font* font = Arabic();
    ASSERT_NE(font, nullptr);
    const std::u32string word = Utf8::Decode("سبز");
    const auto shaped = font->Shape(word, 48, kPersian);
    ASSERT_EQ(shaped.size(), word.size());
    for (size_t letter = 0; letter < word.size(); ++letter)
    {
        const auto alone = font->Shape(word.substr(letter, 1), 48, kPersian);
        ASSERT_EQ(alone.size(), 1u);
        auto inWord = std::find_if(shaped.begin(), shaped.end(),
                                   [&](const ShapedGlyph& g) { return g.cluster == letter; });
        ASSERT_NE(inWord, shaped.end());
        EXPECT_NE(inWord->glyph, alone[0].glyph) << "letter " << letter << " kept its isolated form";
        EXPECT_NE(inWord->glyph, 0u);
    }
}

TEST_F(Shaping, RightToLeftGlyphsComeInDisplayOrder)
{
    const auto shaped = Arabic()->Shape(Utf8::Decode("سبز"), 48, kPersian);
    ASSERT_EQ(shaped.size(), 3u);
    // Leftmost on screen is the last letter.
    EXPECT_EQ(shaped[0].cluster, 2u);
    EXPECT_EQ(shaped[2].cluster, 0u);
}

// The rasterising path (SDL_ttf) joins too: the joined word is narrower than its letters set side by side.
TEST_F(Shaping, RenderedWordIsNarrowerThanItsIsolatedLetters)
{
    Font* font = Arabic();
    const std::u32string word = Utf8::Decode("سبز");
    const int joined = font->Measure(Utf8::Encode(word), 48, kPersian);
    int isolated = 0;
    for (char32_t cp : word)
        isolated += font->Measure(Utf8::Encode(std::u32string(1, cp)), 48, kPersian);
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, isolated);

    RasterRun raster;
    ASSERT_TRUE(font->Render(Utf8::Encode(word), 48, kPersian, raster));
    EXPECT_NEAR(raster.width, joined, 2);
    EXPECT_GT(std::accumulate(raster.alpha.begin(), raster.alpha.end(), 0u), 0u); // something was drawn
}

// Zero-width non-joiner keeps the letters on each side apart (می‌خواهم): the mim before it takes a
// final form instead of the medial one it has without the non-joiner.
TEST_F(Shaping, NonJoinerBreaksTheJoin)
{
    Font* font = Arabic();
    const auto joined = font->Shape(Utf8::Decode("میخ"), 48, kPersian);
    const auto apart = font->Shape(Utf8::Decode("می\u200Cخ"), 48, kPersian);
    auto glyphOf = [](const std::vector<ShapedGlyph>& glyphs, uint32_t cluster)
    {
        for (const auto& g : glyphs)
            if (g.cluster == cluster) return g.glyph;
        return 0u;
    };
    EXPECT_NE(glyphOf(joined, 1), glyphOf(apart, 1)); // yeh: medial vs final
}

TEST_F(Shaping, CoverageDecidesTheFallbackFace)
{
    Font* latin = FontLibrary::Get("");
    Font* arabic = Arabic();
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(latin->HasGlyph(U'A'));
    EXPECT_FALSE(latin->HasGlyph(U'س'));
    EXPECT_EQ(FontLibrary::FallbackFor(latin, U'س'), arabic);
    EXPECT_EQ(FontLibrary::FallbackFor(latin, U'A'), nullptr);
}

TEST_F(Shaping, MissingFontLogsAndFallsBackToTheDefault)
{
    LogCapture log;
    Font* font = FontLibrary::Get("Fonts/NoSuchFace");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, FontLibrary::Get(FontLibrary::kDefaultFont));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Font not found: Fonts/NoSuchFace; using Fonts/NotoSans-Regular"));
    FontLibrary::Get("Fonts/NoSuchFace");
    EXPECT_EQ(log.Count("Font not found: Fonts/NoSuchFace; using Fonts/NotoSans-Regular"), 1);
}

TEST_F(Shaping, BoldStylePicksTheBoldFile)
{
    Font* bold = FontLibrary::Get("", FontStyle::Bold);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold->path().find("NotoSans-Bold"), std::string::npos);
    EXPECT_NE(FontLibrary::FallbackFor(bold, U'س', FontStyle::Bold)->path().find("NotoSansArabic-Bold"),
              std::string::npos);
}
} // namespace
