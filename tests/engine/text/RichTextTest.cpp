/*
 * Feeds tagged strings through the rich text parser and checks both of its results: the text
 * without its tags, and the spans that give each stretch of that text a style. StyleAt joins the
 * two by looking up the span over a character, so indices in the tests count characters of the
 * stripped text. Tags that cannot be understood must come through as plain text.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
RichTextResult Parse(std::string_view s)
{
    return RichText::Parse(Utf8::Decode(s));
}
std::string Stripped(std::string_view s)
{
    return Utf8::Encode(Parse(s).text);
}

// The style that covers character `index` of the stripped text.
TextStyle StyleAt(const RichTextResult& r, size_t index)
{
    for (const auto& span : r.spans)
        if (index >= span.start && index < span.end) return span.style;
    // Records a failure and returns a default style, so the test goes on to its other checks.
    ADD_FAILURE() << "no span covers " << index;
    return {};
}

TEST(RichText, ColourAndSizeSpansAreStrippedAndApplied)
{
    const auto r = Parse("a<color=#FF0000>b<size=50>c</size>d</color>e");
    EXPECT_EQ(Utf8::Encode(r.text), "abcde");
    EXPECT_FALSE(StyleAt(r, 0).hasColor);
    EXPECT_TRUE(StyleAt(r, 1).hasColor);
    // Stripped, the letters a to e sit at 0 to 4, so index 1 is "b".
    EXPECT_EQ(StyleAt(r, 1).color, Color::FromRGBA32(255, 0, 0));
    EXPECT_EQ(StyleAt(r, 2).size, 50);
    EXPECT_TRUE(StyleAt(r, 2).hasColor); // nested inside the colour
    // A size of 0 means no size tag applies.
    EXPECT_EQ(StyleAt(r, 3).size, 0);
    EXPECT_TRUE(StyleAt(r, 3).hasColor);
    EXPECT_FALSE(StyleAt(r, 4).hasColor);
    // Spans cover the text without gaps.
    size_t next = 0;
    for (const auto& span : r.spans)
    {
        EXPECT_EQ(span.start, next);
        next = span.end;
    }
    EXPECT_EQ(next, r.text.size());
}

TEST(RichText, ColourForms)
{
    struct Case
    {
        const char* tag;
        Color expected;
    };
    // Eight digits carry alpha last (80 is 128), names and tags ignore case, and quotes around the
    // value are dropped.
    const Case cases[] = {
        {"<color=#00FF00>x</color>", Color::FromRGBA32(0, 255, 0)},
        {"<color=#00FF0080>x</color>", Color::FromRGBA32(0, 255, 0, 128)},
        {"<color=yellow>x</color>", Color::FromRGBA32(255, 255, 0)},
        {"<COLOR=Red>x</COLOR>", Color::FromRGBA32(255, 0, 0)},
        {"<color=\"#0000FF\">x</color>", Color::FromRGBA32(0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        const auto r = Parse(c.tag);
        EXPECT_EQ(Utf8::Encode(r.text), "x") << c.tag;
        EXPECT_TRUE(StyleAt(r, 0).hasColor) << c.tag;
        EXPECT_EQ(StyleAt(r, 0).color, c.expected) << c.tag;
    }
}

TEST(RichText, MalformedTagsStayAsText)
{
    const char* cases[] = {
        "<color=#GG0000>x",   // not hex
        "<color=#FF00>x",     // wrong length
        "<color=notacolor>x", // unknown name
        "<size=big>x",        // not a number
        "<size=-3>x",         // not positive
        "</color>x",          // closes nothing
        "<colour=#FF0000>x",  // unknown tag
        "<color=#FF0000 x",   // never closed
        "a < b > c",          // comparison, not markup
        "<>x",
    };
    for (const char* c : cases)
    {
        const auto r = Parse(c);
        // The whole input comes back, rejected tag included.
        EXPECT_EQ(Utf8::Encode(r.text), c) << c;
        for (const auto& span : r.spans)
            EXPECT_FALSE(span.style.hasColor) << c;
    }
}

TEST(RichText, UnclosedTagRunsToTheEndAndPersianSurvives)
{
    const auto r = Parse("<color=red>سلام <size=20>۱۲");
    EXPECT_EQ(Utf8::Encode(r.text), "سلام ۱۲");
    EXPECT_TRUE(StyleAt(r, 0).hasColor);
    // Four letters and a space fill 0 to 4, so 5 is the first digit.
    EXPECT_EQ(StyleAt(r, 5).size, 20);
    EXPECT_TRUE(StyleAt(r, 5).hasColor);
}

TEST(RichText, ClosingOuterTagEndsInnerOnes)
{
    const auto r = Parse("<color=red><size=30>a</color>b");
    EXPECT_EQ(Stripped("<color=red><size=30>a</color>b"), "ab");
    // The size tag has no closing tag of its own, yet "b" is back to the default style.
    EXPECT_EQ(StyleAt(r, 1), TextStyle{});
}

TEST(RichText, BoldTag)
{
    const auto r = Parse("<b>A</b>B");
    EXPECT_TRUE(StyleAt(r, 0).bold);
    EXPECT_FALSE(StyleAt(r, 1).bold);
}
} // namespace
