/*
 * Works out the order in which mixed left-to-right and right-to-left text is shown. Levels has
 * FriBidi give each code point an embedding level, and ReorderItems turns a list of levels into
 * indices in display order. VisualRuns applies that to stretches of equal level and VisualOrder to
 * single code points, so both follow one reordering rule. Nothing is kept between calls.
 */
#include "engine/text/Bidi.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <fribidi.h>

namespace engine
{
std::vector<uint8_t> Bidi::Levels(std::u32string_view paragraph, TextDirection direction, int* baseLevel)
{
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<uint8_t> levels(paragraph.size(), 0);
    // In and out: FRIBIDI_PAR_ON lets FriBidi pick the direction from the text, and the call below
    // writes its choice back here, where baseLevel is then read from.
    FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    if (length == 0)
    {
        if (baseLevel) *baseLevel = base == FRIBIDI_PAR_RTL ? 1 : 0;
        return levels;
    }
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> raw(paragraph.size());
    fribidi_get_bidi_types(chars, length, types.data());
    // The bracket lookup reads the character types, so they must be filled first.
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, raw.data()) == 0)
    {
        // levels still holds its initial zeros here, which is what makes the text come out left to
        // right.
        Log::Warning("Bidi: could not order a paragraph; showing it left to right");
        if (baseLevel) *baseLevel = 0;
        return levels;
    }
    for (size_t i = 0; i < raw.size(); ++i)
        levels[i] = static_cast<uint8_t>(raw[i]);
    if (baseLevel) *baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;
    return levels;
}

std::vector<size_t> Bidi::ReorderItems(std::span<const uint8_t> levels)
{
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (levels.empty()) return order;
    const uint8_t highest = *std::max_element(levels.begin(), levels.end());
    // With no odd level this stays at 255, the loop below never runs and the logical order is
    // returned.
    uint8_t lowestOdd = 255;
    for (uint8_t l : levels)
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    // From the highest level down to the lowest odd one, reverse every stretch at that level or above.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
    {
        // For levels {1,2,2,0}, the pass at level 2 gives order {0,2,1,3} and the pass at level 1
        // gives {1,2,0,3}: the level 2 pair is reversed twice and so reads forwards again.
        size_t i = 0;
        while (i < order.size())
        {
            if (levels[order[i]] < level)
            {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

std::vector<BidiRun> Bidi::VisualRuns(std::span<const uint8_t> levels, size_t start, size_t end)
{
    std::vector<BidiRun> logical;
    end = std::min(end, levels.size());
    for (size_t i = start; i < end;)
    {
        size_t j = i + 1;
        while (j < end && levels[j] == levels[i])
            ++j;
        // Levels {1,1,2,2,1} give runs [0,2), [2,4), [4,5), shown as [4,5), [2,4), [0,2). Only the
        // runs move; the characters inside one stay in logical order.
        logical.push_back({i, j, levels[i]});
        i = j;
    }
    std::vector<uint8_t> runLevels;
    runLevels.reserve(logical.size());
    for (const auto& r : logical)
        runLevels.push_back(static_cast<uint8_t>(r.level));
    std::vector<BidiRun> visual;
    visual.reserve(logical.size());
    for (size_t index : ReorderItems(runLevels))
        visual.push_back(logical[index]);
    return visual;
}

std::u32string Bidi::VisualOrder(std::u32string_view paragraph, TextDirection direction)
{
    const auto levels = Levels(paragraph, direction);
    std::u32string out;
    out.reserve(paragraph.size());
    for (size_t index : ReorderItems(levels))
        out.push_back(paragraph[index]);
    return out;
}

bool Bidi::IsArabicScript(char32_t cp)
{
    // Tests whole Unicode blocks, so the digit U+06F5 counts as Arabic script while ASCII '5' does
    // not.
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
           (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}
} // namespace engine
