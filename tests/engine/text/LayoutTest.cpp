/*
 * Lays out short English, Persian and tagged texts and checks where lines break, how they align,
 * how they are cut or shrunk to a rect, and which font draws them. Text and settings go into
 * TextLayout::Build, whose lines and runs most tests inspect directly; some pass the result on to
 * the rasterizer and look at pixels, and others go through TextCache to see when a layout is
 * reused. Limits are mostly measured from the fonts rather than written as pixel numbers. The
 * cache and the global font are shared state, so the tests that use the cache clear it first.
 */
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestFonts.h"
#include <cmath>

using namespace engine;

namespace
{
class Layout : public TextTestFonts
{
protected:
    // A width or height of 0 sets no limit on that side. The size of 32 matches the one Width
    // measures at, so the two can be compared.
    TextSettings Settings(float width = 0, float height = 0)
    {
        TextSettings s;
        s.fontSize = 32;
        s.width = width;
        s.height = height;
        return s;
    }
    // An empty font name means the default face, as it does for settings that name no font.
    int Width(std::string_view text, const char* font = "")
    {
        return FontLibrary::Get(font)->Measure(text, 32, {});
    }

    // Line offsets count code points, not bytes, so the line is cut out of the decoded text first
    // and encoded afterwards.
    static std::string LineText(const TextLayoutResult& r, const TextLine& line)
    {
        return Utf8::Encode(std::u32string_view(r.text).substr(line.start, line.end - line.start));
    }
};

// Twelve words at a width that holds three but not four: four lines of three words, none wider than the rect.
TEST_F(Layout, WrapsALongEnglishLineIntoLinesThatFit)
{
    // Halfway between three and four words: if they measured 300 and 400, the rect would be 350,
    // clear of rounding on both sides.
    const float width = (Width("word word word") + Width("word word word word")) / 2.0f;
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += i ? " word" : "word";
    const auto r = TextLayout::Build(text, Settings(width));
    ASSERT_EQ(r.lines.size(), 4u);
    for (const auto& line : r.lines)
    {
        // The space at which a line breaks belongs to neither line.
        EXPECT_EQ(LineText(r, line), "word word word");
        EXPECT_LE(line.width, width);
    }
    for (size_t i = 1; i < r.lines.size(); ++i)
        EXPECT_GT(r.lines[i].top, r.lines[i - 1].top);
}

TEST_F(Layout, NoWrapKeepsOneLinePerParagraph)
{
    auto s = Settings(50);
    // With wrapping off the width of 50 breaks nothing; only the newline starts a line, and the
    // text may stick out of the rect.
    s.wrap = false;
    const auto r = TextLayout::Build("one two three\nfour", s);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(LineText(r, r.lines[0]), "one two three");
    EXPECT_GT(r.width, 50);
}

TEST_F(Layout, WordWiderThanTheLineBreaksBetweenLetters)
{
    const float width = static_cast<float>(Width("abcde"));
    const auto r = TextLayout::Build("abcdefghijklmnop", Settings(width));
    // Sixteen letters at a width of five would make about four lines, but narrow letters pack
    // tighter, so only a lower bound is checked.
    ASSERT_GE(r.lines.size(), 3u);
    std::string joined;
    for (const auto& line : r.lines)
    {
        EXPECT_LE(line.width, width + 1);
        joined += LineText(r, line);
    }
    // Joining the lines gives the word back: no letter is lost, doubled or replaced by a hyphen at
    // a break.
    EXPECT_EQ(joined, "abcdefghijklmnop");
}

// Right-to-left text wraps in reading order: the first words are on the top line, and on a mixed line the
// Latin word stands left of the Persian one.
TEST_F(Layout, PersianWrapsInReadingOrderAndMixedRunsAreOrdered)
{
    Font* arabic = FontLibrary::Get(FontLibrary::kArabicFont);
    const std::string two = "سلام دنیا";
    // Room for two words but not three, found by the same halfway measure but with the
    // right-to-left Arabic shape, since joined letters have other widths.
    const float width =
        (arabic->Measure(two, 32, {true, true}) + arabic->Measure("سلام دنیا سلام", 32, {true, true})) / 2.0f;
    const auto r = TextLayout::Build("سلام دنیا سلام دنیا", Settings(width));
    EXPECT_TRUE(r.rightToLeft);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].start, 0u);
    EXPECT_EQ(LineText(r, r.lines[0]), two);
    EXPECT_EQ(LineText(r, r.lines[1]), two);

    const auto mixed = TextLayout::Build("سلام world 123", Settings());
    ASSERT_EQ(mixed.lines.size(), 1u);
    // Runs are kept from left to right on screen, not in reading order, so front() is the leftmost
    // one.
    const auto& runs = mixed.lines[0].runs;
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().utf8, "world 123"); // left, drawn by the Latin face
    EXPECT_FALSE(runs.front().shape.rightToLeft);
    EXPECT_NE(runs.front().font->path().find("NotoSans-Regular"), std::string::npos);
    EXPECT_EQ(runs.back().utf8,
              "سلام "); // right end with the space before "world", Arabic face, right to left
    EXPECT_TRUE(runs.back().shape.rightToLeft);
    EXPECT_NE(runs.back().font->path().find("NotoSansArabic"), std::string::npos);
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_GE(runs[i].x, runs[i - 1].x + runs[i - 1].width - 0.01f);
}

TEST_F(Layout, LinesAlignInsideTheBlock)
{
    struct Case
    {
        TextAnchor anchor;
        // Share of the free space that goes to the left of a line. In a block 200 wide, a line of
        // 80 leaves 120, so centring puts it at 60.
        float factor;
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::MiddleCenter, 0.5f},
                         Case{TextAnchor::LowerRight, 1}})
    {
        auto s = Settings();
        s.alignment = c.anchor;
        const auto r = TextLayout::Build("a long first line\nshort", s);
        ASSERT_EQ(r.lines.size(), 2u);
        // The short line is the one to check, as the longest fills the block and sits at 0 for any
        // anchor. The tolerance lets x be rounded to a whole pixel.
        EXPECT_NEAR(r.lines[1].x, (r.width - r.lines[1].width) * c.factor, 0.51f)
            << static_cast<int>(c.anchor);
    }
}

TEST_F(Layout, TruncateDropsLinesBelowTheRect)
{
    // Laid out without a height first, to learn where the lines fall.
    auto s = Settings(0, 0);
    const auto full = TextLayout::Build("one\ntwo\nthree\nfour", s);
    ASSERT_EQ(full.lines.size(), 4u);
    // The mean of the second and third lines' bottoms: with bottoms at 80 and 120 the rect is 100
    // high, so the third line fits only in part and must go as a whole.
    s.height = (full.lines[1].top + full.lines[1].height + full.lines[2].top + full.lines[2].height) / 2.0f;
    s.overflow = TextOverflow::Truncate;
    const auto cut = TextLayout::Build("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    s.overflow = TextOverflow::Overflow;
    EXPECT_EQ(TextLayout::Build("one\ntwo\nthree\nfour", s).lines.size(), 4u);
}

TEST_F(Layout, BestFitShrinksUntilTheTextFits)
{
    auto s = Settings(200, 60);
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const auto r = TextLayout::Build("a sentence far too long for the box at its largest size", s);
    EXPECT_LT(r.fontSize, 60);
    EXPECT_GE(r.fontSize, 8);
    // Half a pixel of slack here and for the width; the counter-check below uses the same limits.
    EXPECT_LE(r.height, 60.5f);
    EXPECT_LE(r.width, 200.5f);
    // One size larger would not have fitted.
    auto bigger = s;
    bigger.bestFit = false;
    // Best fit must find the largest size that fits, not just one that does, so the next whole
    // size has to exceed the rect in at least one direction.
    bigger.fontSize = r.fontSize + 1;
    const auto over = TextLayout::Build("a sentence far too long for the box at its largest size", bigger);
    EXPECT_TRUE(over.height > 60.5f || over.width > 200.5f);
}

// The ends of the range: a short text takes the largest size, one that never fits the smallest (cut when the
// label truncates), and a range of one size is that size.
TEST_F(Layout, BestFitKeepsToItsBounds)
{
    // Without a space it can break only between letters, and 400 of them overfill the 300x120 rect
    // even at size 8.
    const std::string endless(400, 'w');
    const struct
    {
        std::string text;
        // The bounds may come in either order: 60 and 8 give the same result as 8 and 60.
        float minSize, maxSize;
        TextOverflow overflow;
        float size;
    } cases[] = {
        {"110", 8, 60, TextOverflow::Overflow, 60},    {"110", 60, 8, TextOverflow::Overflow, 60},
        {endless, 8, 60, TextOverflow::Overflow, 8},   {endless, 8, 60, TextOverflow::Truncate, 8},
        {endless, 20, 20, TextOverflow::Overflow, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 8) + " " + std::to_string(c.minSize) + ".." +
                     std::to_string(c.maxSize));
        auto s = Settings(300, 120);
        s.bestFit = true;
        s.minSize = c.minSize;
        s.maxSize = c.maxSize;
        s.overflow = c.overflow;
        const auto r = TextLayout::Build(c.text, s);
        EXPECT_EQ(r.fontSize, c.size);
        // Even a text too big for the smallest size keeps at least one line when truncated.
        EXPECT_FALSE(r.lines.empty());
    }
}

TEST_F(Layout, SizeTagMakesItsLineTaller)
{
    const auto plain = TextLayout::Build("ab", Settings());
    const auto big = TextLayout::Build("a<size=64>b</size>", Settings());
    ASSERT_EQ(big.lines.size(), 1u);
    EXPECT_EQ(big.lines[0].runs.size(), 2u);
    EXPECT_EQ(big.lines[0].runs[1].pixelSize, 64);
    // Twice the font size gives about twice the height; 1.5 leaves room for rounding.
    EXPECT_GT(big.height, plain.height * 1.5f);
}

// Persian drawn by the fallback face keeps the label's line pitch, and its tall marks still fit the bitmap.
TEST_F(Layout, PersianLinesKeepTheLabelsLineHeight)
{
    const auto latin = TextLayout::Build("Hello\nWorld", Settings());
    const auto persian = TextLayout::Build("سلام\nدنیا", Settings());
    ASSERT_EQ(persian.lines.size(), 2u);
    // The second line's top shows the pitch of the first, so a taller fallback face would push it
    // down here.
    EXPECT_FLOAT_EQ(persian.lines[1].top, latin.lines[1].top);
    const TextBitmap bmp = TextRasterizer::Rasterize(persian);
    uint32_t ink = 0;
    // Alpha is the top byte; a sum above 0 means that something was drawn.
    for (uint32_t p : bmp.pixels)
        ink += p >> 24;
    EXPECT_GT(ink, 0u);
    EXPECT_GE(bmp.originY, 0);
}

TEST_F(Layout, PixelScaleRasterisesAtScreenSize)
{
    auto s = Settings();
    const auto one = TextLayout::Build("Scale", s);
    s.pixelScale = 2;
    const auto two = TextLayout::Build("Scale", s);
    // Not exactly double, because glyph widths can round differently at 32 and at 64.
    EXPECT_NEAR(two.width, one.width * 2, 4);
    EXPECT_EQ(two.lines[0].runs[0].pixelSize, 64);
}

TEST_F(Layout, GlobalFontReachesTextsWithoutAFont)
{
    FontLibrary::SetGlobalFont("Fonts/NotoSans-Bold");
    const auto r = TextLayout::Build("Bold", Settings());
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].runs[0].font->path().find("NotoSans-Bold"), std::string::npos);
    auto named = Settings();
    // Named without its folder, unlike the global font above; both forms find their file.
    named.font = "NotoSans-Regular"; // a text with its own font keeps it
    EXPECT_NE(TextLayout::Build("Own", named).lines[0].runs[0].font->path().find("NotoSans-Regular"),
              std::string::npos);
}

TEST_F(Layout, CacheServesAnUnchangedLabelWithoutLayingItOutAgain)
{
    // Entries left by other tests would turn the expected misses into hits.
    TextCache::Clear();
    TextCache::ResetStats();
    // Kept as a baseline, since the build count runs on across tests.
    const auto builds = TextLayout::BuildCount();
    const auto first = TextCache::Layout("Score 120", Settings(300));
    const auto second = TextCache::Layout("Score 120", Settings(300));
    // The same object, not merely an equal layout.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(TextLayout::BuildCount(), builds + 1);
    EXPECT_EQ(TextCache::GetStats().hits, 1u);
    EXPECT_EQ(TextCache::GetStats().misses, 1u);

    // Any change of text, settings or global font is a new layout.
    EXPECT_NE(TextCache::Layout("Score 121", Settings(300)).get(), first.get());
    EXPECT_NE(TextCache::Layout("Score 120", Settings(301)).get(), first.get());
    FontLibrary::SetGlobalFont("Fonts/NotoSans-Bold");
    // Text and settings equal the first call's, so only the global font can make the difference.
    // As `first` is still held, no new layout can take its address and pass for it.
    EXPECT_NE(TextCache::Layout("Score 120", Settings(300)).get(), first.get());
    // One miss from the first call and one for each of the three changes.
    EXPECT_EQ(TextCache::GetStats().misses, 4u);
}

TEST_F(Layout, CacheDropsTheOldestPastItsCapacity)
{
    TextCache::Clear();
    TextCache::SetCapacity(2);
    const auto a = TextCache::Layout("a", Settings());
    TextCache::Layout("b", Settings());
    // The third entry exceeds the capacity of 2 and pushes out "a", the oldest.
    TextCache::Layout("c", Settings());
    EXPECT_EQ(TextCache::GetStats().entries, 2u);
    EXPECT_NE(TextCache::Layout("a", Settings()).get(), a.get()); // laid out again
    EXPECT_FALSE(a->lines.empty());                               // a holder keeps its copy
    // The capacity belongs to the shared cache, so it is raised again for the tests that follow.
    TextCache::SetCapacity(2048);
}

TEST_F(Layout, RasterHasWhiteGlyphsAndTaggedColours)
{
    const auto r = TextLayout::Build("<color=#FF0000>H</color>H", Settings());
    const TextBitmap bmp = TextRasterizer::Rasterize(r);
    // The bitmap may reach past the layout on the left and top; the origin says by how much, and
    // what remains after it must cover the whole layout.
    ASSERT_GE(bmp.width - bmp.originX, static_cast<int>(std::ceil(r.width)));
    ASSERT_GE(bmp.height - bmp.originY, static_cast<int>(std::ceil(r.height)));
    ASSERT_EQ(bmp.pixels.size(), static_cast<size_t>(bmp.width) * bmp.height);
    bool red = false, white = false;
    for (uint32_t p : bmp.pixels)
    {
        // Skips the soft edges of the glyphs and keeps nearly opaque pixels, where the colour is
        // plain.
        if ((p >> 24) < 250) continue;
        const uint32_t rgb = p & 0xFFFFFF;
        // Red is the low byte, so pure red reads 0x0000FF here.
        red |= rgb == 0x0000FF;
        white |= rgb == 0xFFFFFF;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
}

TEST_F(Layout, EmptyAndBadInputGiveNoCrash)
{
    EXPECT_TRUE(TextLayout::Build("", Settings()).width == 0);
    EXPECT_EQ(TextRasterizer::Rasterize(TextLayout::Build("", Settings())).pixels.size(), 0u);
    // The bytes FF and FE never occur in valid UTF-8; the readable rest must still be laid out.
    const auto bad = TextLayout::Build("\xFF\xFE ok", Settings(400));
    EXPECT_EQ(bad.lines.size(), 1u);
    EXPECT_GT(bad.width, 0);
}
} // namespace
