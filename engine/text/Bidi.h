#pragma once
#include "engine/text/TextSettings.h"
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// Characters [start, end) of a paragraph at one embedding level; odd levels run right to left.
struct BidiRun
{
    size_t start = 0;
    size_t end = 0;
    int level = 0;
    bool rightToLeft() const { return (level & 1) != 0; }
};

// The bidirectional algorithm on FriBidi: embedding levels of a paragraph, and the display order of a line.
class Bidi
{
public:
    // One level per code point. The paragraph's own level goes to baseLevel (0 left to right, 1 right to
    // left).
    static std::vector<uint8_t> Levels(std::u32string_view paragraph, TextDirection direction,
                                       int* baseLevel = nullptr);
    // Display order (left to right) of items with the given levels: the highest levels reverse first.
    static std::vector<size_t> ReorderItems(std::span<const uint8_t> levels);
    // Maximal equal-level runs of [start, end), in display order left to right.
    static std::vector<BidiRun> VisualRuns(std::span<const uint8_t> levels, size_t start, size_t end);
    // The paragraph's code points as they appear on screen from left to right (no shaping, no mirroring).
    static std::u32string VisualOrder(std::u32string_view paragraph, TextDirection direction);
    // True for letters of the Arabic script (Persian included) and the Arabic presentation forms.
    static bool IsArabicScript(char32_t cp);
};
} // namespace engine
