#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
std::u32string U(std::string_view s)
{
    return Utf8::Decode(s);
}

std::u32string Reversed(std::u32string s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

struct VisualCase
{
    const char* name;
    const char* logical;
    TextDirection direction;
    std::u32string visual; // left to right on screen
};

class BidiVisualOrder : public ::testing::TestWithParam<VisualCase>
{
};

TEST_P(BidiVisualOrder, MatchesDisplayOrder)
{
    const auto& c = GetParam();
    EXPECT_EQ(Utf8::Encode(Bidi::VisualOrder(U(c.logical), c.direction)), Utf8::Encode(c.visual)) << c.name;
}

const std::u32string kSalam = U("سلام");
const std::u32string kDonya = U("دنیا");

INSTANTIATE_TEST_SUITE_P(
    MixedPersianLatinDigits, BidiVisualOrder,
    ::testing::Values(
        // The Latin word and the digits keep their own order; the Persian word is mirrored to the right end.
        VisualCase{"latin and digits after persian", "سلام world 123", TextDirection::RightToLeft,
                   U("world 123 ") + Reversed(kSalam)},
        // Auto takes right to left from the first strong letter.
        VisualCase{"auto from the first letter", "سلام world 123", TextDirection::Auto,
                   U("world 123 ") + Reversed(kSalam)},
        // Digits between two Persian words stay 1, 2, 3 from left to right.
        VisualCase{"digits between persian words", "سلام 123 دنیا", TextDirection::RightToLeft,
                   Reversed(kDonya) + U(" 123 ") + Reversed(kSalam)},
        // In a left-to-right paragraph the Persian word turns around; a number right after Persian letters
        // belongs to the Persian phrase (so it stands on its left) but keeps its own digit order.
        VisualCase{"persian inside english", "Hi سلام 42", TextDirection::LeftToRight,
                   U("Hi 42 ") + Reversed(kSalam)},
        VisualCase{"persian between english words", "Hi سلام you", TextDirection::LeftToRight,
                   U("Hi ") + Reversed(kSalam) + U(" you")},
        // Persian digits are numbers too: they keep their order inside right-to-left text.
        VisualCase{"persian digits", "سلام ۱۲۳", TextDirection::Auto, U("۱۲۳ ") + Reversed(kSalam)},
        VisualCase{"plain english untouched", "Level 12", TextDirection::Auto, U("Level 12")}),
    [](const auto& info)
    {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Bidi, LevelsMarkRightToLeftLettersOddAndNumbersEven)
{
    int base = -1;
    const auto levels = Bidi::Levels(U("سلام 123"), TextDirection::Auto, &base);
    EXPECT_EQ(base, 1);
    ASSERT_EQ(levels.size(), 8u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(levels[i] % 2, 1) << i;
    for (size_t i = 5; i < 8; ++i)
        EXPECT_EQ(levels[i], 2) << i;
}

TEST(Bidi, VisualRunsOfALineComeInDisplayOrder)
{
    const std::u32string text = U("سلام world");
    const auto levels = Bidi::Levels(text, TextDirection::RightToLeft);
    const auto runs = Bidi::VisualRuns(levels, 0, text.size());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].rightToLeft());
    EXPECT_EQ(runs[0].start, 5u); // "world" on the left
    EXPECT_TRUE(runs[1].rightToLeft());
    EXPECT_EQ(runs[1].start, 0u);
}

TEST(Bidi, EmptyParagraphHasTheForcedBase)
{
    int base = -1;
    EXPECT_TRUE(Bidi::Levels(U(""), TextDirection::RightToLeft, &base).empty());
    EXPECT_EQ(base, 1);
}
} // namespace
