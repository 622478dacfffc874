/*
 * Turns UTF-8 text into positioned lines of runs, each run having one font, size, style and
 * direction. Build decodes the text, splits off the rich text spans and hands both to a Builder,
 * once for a fixed size or several times while best fit searches for one. In Run, each paragraph
 * goes through Analyse, which cuts it into segments, BreakLines, which picks the character ranges
 * of its lines, and BuildLine, which puts the pieces in visual order and measures them. Limits are
 * multiplied by the pixel scale up front, so positions and sizes in the result are pixels.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/Bidi.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine
{
namespace
{
// Goes up once per Build call, however many sizes best fit tries inside it.
uint64_t g_buildCount = 0;

// Characters without a script of their own: they take the face of the text around them, so that a space or a
// zero-width non-joiner inside a Persian phrase does not split it into separately shaped pieces.
bool IsNeutral(char32_t cp)
{
    if (cp < 0x80)
        return !((cp >= U'0' && cp <= U'9') || (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z'));
    return cp == 0xA0 || (cp >= 0x2000 && cp <= 0x206F) || cp == 0x200C || cp == 0x200D;
}

// A stretch of characters with the same bidi level, face and style, so it can be shaped in one
// call. Segments are kept in logical order and cover their paragraph without gaps.
struct Segment
{
    size_t start, end; // paragraph-relative
    uint8_t level;
    Font* font;
    size_t style; // index into the style table
    int pixelSize;
    bool arabic;
};

// The text is a view into the stripped text held by the Builder's RichTextResult, which must
// outlive it. Adding the offset turns a paragraph position into one in the whole text.
struct Paragraph
{
    std::u32string_view text;
    size_t offset = 0; // in the stripped text
    std::vector<uint8_t> levels;
    std::vector<Segment> segments;
    int baseLevel = 0;
};

class Builder
{
public:
    Builder(const RichTextResult& rich, const TextSettings& s, float size) : _rich(rich), _s(s), _size(size)
    {
        _scale = s.pixelScale > 0 ? s.pixelScale : 1.0f;
        // Zero stands for no limit from here on, in wrapping as well as in truncation.
        _maxWidth = s.width > 0 ? s.width * _scale : 0;
        _maxHeight = s.height > 0 ? s.height * _scale : 0;
        _primary = FontLibrary::Get(s.font, s.style);
        _primaryBold = s.style == FontStyle::Bold ? _primary : FontLibrary::Get(s.font, FontStyle::Bold);
        // Gives each character the index of its span. Where spans overlap the later one wins: with
        // spans 0-10 and 4-6, characters 4 and 5 get index 1 and the rest keep 0.
        _styleOf.assign(rich.text.size(), 0);
        for (size_t i = 0; i < rich.spans.size(); ++i)
            for (size_t c = rich.spans[i].start; c < rich.spans[i].end && c < _styleOf.size(); ++c)
                _styleOf[c] = i;
    }

    TextLayoutResult Run()
    {
        TextLayoutResult out;
        out.text = _rich.text;
        out.fontSize = _size;
        if (!_primary) return out;
        const int basePx = PixelSize(0);
        const FontMetrics base = _primary->Metrics(basePx);
        float top = 0;
        bool first = true;
        size_t p0 = 0;
        const std::u32string& t = _rich.text;
        // The bound includes the size itself, so an empty text, or the end of one that closes with
        // a newline, still gives a paragraph and with it an empty line of normal height.
        while (p0 <= t.size())
        {
            size_t p1 = t.find(U'\n', p0);
            if (p1 == std::u32string::npos) p1 = t.size();
            size_t contentEnd = p1;
            if (contentEnd > p0 && t[contentEnd - 1] == U'\r') --contentEnd;
            Paragraph para = Analyse(p0, contentEnd);
            if (first) out.rightToLeft = para.baseLevel == 1;
            for (auto [ls, le] : BreakLines(para))
            {
                TextLine line = BuildLine(para, ls, le, base);
                line.top = top;
                line.baseline = top + line.baseline;
                if (_s.overflow == TextOverflow::Truncate && _maxHeight > 0 && !out.lines.empty() &&
                    top + line.height > _maxHeight + 0.5f)
                {
                    out.truncated = true;
                    break;
                }
                top += line.height * _s.lineSpacing;
                out.lines.push_back(std::move(line));
                first = false;
            }
            if (out.truncated) break;
            if (p1 >= t.size()) break;
            p0 = p1 + 1;
        }
        for (const auto& line : out.lines)
            out.width = std::max(out.width, line.width);
        if (!out.lines.empty())
        {
            const auto& last = out.lines.back();
            out.height = last.top + last.height;
        }
        // Lines are aligned within the widest one, not within the rectangle; Text::Populate places
        // the whole box. Offsets are rounded to whole pixels.
        const float h = HorizontalFactor(_s.alignment);
        for (auto& line : out.lines)
            line.x = std::round((out.width - line.width) * h);
        return out;
    }

private:
    int PixelSize(size_t style) const
    {
        const float size = style < _rich.spans.size() && _rich.spans[style].style.size > 0
                               ? _rich.spans[style].style.size
                               : _size;
        // Size 14 at a scale of 1.5 becomes 21 pixels; the floor of 1 keeps tiny scales from
        // asking for a size of zero.
        return std::max(1, static_cast<int>(std::lround(size * _scale)));
    }

    Font* PrimaryFor(size_t style) const
    {
        const bool bold = style < _rich.spans.size() && _rich.spans[style].style.bold;
        return bold ? _primaryBold : _primary;
    }

    Font* FaceFor(char32_t cp, size_t style) const
    {
        // The span's primary face stays unless the library names another one for this character.
        Font* primary = PrimaryFor(style);
        if (Font* other =
                FontLibrary::FallbackFor(primary, cp, bold(style) ? FontStyle::Bold : FontStyle::Normal))
            return other;
        return primary;
    }

    bool bold(size_t style) const
    {
        return _s.style == FontStyle::Bold || (style < _rich.spans.size() && _rich.spans[style].style.bold);
    }

    Paragraph Analyse(size_t start, size_t end)
    {
        Paragraph p;
        p.offset = start;
        p.text = std::u32string_view(_rich.text).substr(start, end - start);
        p.levels = Bidi::Levels(p.text, _s.direction, &p.baseLevel);
        const size_t n = p.text.size();
        std::vector<Font*> faces(n, nullptr);
        Font* firstStrong = nullptr;
        // First pass: only characters with a script of their own choose a face. Neutral ones are
        // left null for the second pass.
        for (size_t i = 0; i < n; ++i)
            if (!IsNeutral(p.text[i]))
            {
                faces[i] = FaceFor(p.text[i], _styleOf[start + i]);
                if (!firstStrong) firstStrong = faces[i];
            }
        // Starting from the first strong face lets a bracket or quote that opens the paragraph
        // join the word after it. Later neutrals follow the face before them if it has the glyph,
        // and otherwise choose for themselves.
        Font* previous = firstStrong;
        for (size_t i = 0; i < n; ++i)
        {
            if (faces[i])
            {
                previous = faces[i];
                continue;
            }
            const char32_t cp = p.text[i];
            if (previous && previous->HasGlyph(cp))
                faces[i] = previous;
            else
                faces[i] = FaceFor(cp, _styleOf[start + i]);
        }
        for (size_t i = 0; i < n;)
        {
            size_t j = i + 1;
            const size_t style = _styleOf[start + i];
            while (j < n && p.levels[j] == p.levels[i] && faces[j] == faces[i] &&
                   _styleOf[start + j] == style)
                ++j;
            // One Arabic-script character is enough to have the whole segment shaped as Arabic.
            bool arabic = false;
            for (size_t k = i; k < j && !arabic; ++k)
                arabic = Bidi::IsArabicScript(p.text[k]);
            p.segments.push_back({i, j, p.levels[i], faces[i], style, PixelSize(style), arabic});
            i = j;
        }
        return p;
    }

    int MeasurePiece(const Paragraph& p, const Segment& seg, size_t a, size_t b) const
    {
        if (b <= a || !seg.font) return 0;
        // The piece is measured as one shaped string, because joined letters do not have the
        // widths they have alone. Odd levels run right to left.
        return seg.font->Measure(Utf8::Encode(p.text.substr(a, b - a)), seg.pixelSize,
                                 {(seg.level & 1) != 0, seg.arabic});
    }

    float MeasureRange(const Paragraph& p, size_t a, size_t b) const
    {
        float w = 0;
        for (const auto& seg : p.segments)
        {
            const size_t s = std::max(a, seg.start), e = std::min(b, seg.end);
            if (s < e) w += static_cast<float>(MeasurePiece(p, seg, s, e));
        }
        return w;
    }

    static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x200B; }

    // Logical [start, end) per line, trailing spaces left out.
    std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& p) const
    {
        std::vector<std::pair<size_t, size_t>> lines;
        const size_t n = p.text.size();
        // Without wrapping a paragraph is a single line that keeps its leading spaces; the
        // wrapping path below skips them.
        if (!_s.wrap || _maxWidth <= 0)
        {
            size_t e = n;
            while (e > 0 && IsSpace(p.text[e - 1]))
                --e;
            lines.emplace_back(0, e);
            return lines;
        }
        size_t lineStart = 0, lineEnd = 0;
        bool hasContent = false;
        float x = 0;
        size_t i = 0;
        while (i < n && IsSpace(p.text[i]))
            ++i;
        lineStart = i;
        while (i < n)
        {
            size_t we = i;
            while (we < n && !IsSpace(p.text[we]))
                ++we;
            size_t se = we;
            while (se < n && IsSpace(p.text[se]))
                ++se;
            const float wordWidth = MeasureRange(p, i, we);
            // The spaces before this word are already in x. With a limit of 100, a word of 60, a
            // space of 5 and a word of 38 reach 103, so the second word starts a new line. Spaces
            // after a word are not tested, so they cannot cause a break.
            if (hasContent && x + wordWidth > _maxWidth)
            {
                lines.emplace_back(lineStart, lineEnd);
                lineStart = i;
                x = 0;
                hasContent = false;
            }
            if (!hasContent && wordWidth > _maxWidth)
            {
                // A word wider than the whole line breaks between characters.
                size_t a = i;
                while (a < we)
                {
                    // Taking at least one character guarantees progress even when a single one is
                    // wider than the line. A word of 25 characters at 10 pixels each, with a limit
                    // of 100, gives two lines of 10; the last 5 stay open so that the next word
                    // can join them.
                    size_t b = a + 1;
                    while (b < we && MeasureRange(p, a, b + 1) <= _maxWidth)
                        ++b;
                    if (b < we)
                    {
                        lines.emplace_back(a, b);
                        a = b;
                    }
                    else
                    {
                        lineStart = a;
                        x = MeasureRange(p, a, we);
                        break;
                    }
                }
            }
            else
                x += wordWidth;
            x += MeasureRange(p, we, se);
            // The end stops at the word, which leaves trailing spaces out if the line closes here.
            lineEnd = we;
            hasContent = true;
            i = se;
        }
        // An empty or all-space paragraph still yields one empty line, so blank lines keep their
        // height.
        if (hasContent || lines.empty()) lines.emplace_back(lineStart, hasContent ? lineEnd : lineStart);
        return lines;
    }

    TextLine BuildLine(const Paragraph& p, size_t ls, size_t le, const FontMetrics& base) const
    {
        TextLine line;
        line.start = p.offset + ls;
        line.end = p.offset + le;
        std::vector<Segment> pieces;
        for (const auto& seg : p.segments)
        {
            // A line may begin or end inside a segment, so each one is clipped to the line's
            // range.
            const size_t s = std::max(ls, seg.start), e = std::min(le, seg.end);
            if (s < e)
            {
                Segment piece = seg;
                piece.start = s;
                piece.end = e;
                pieces.push_back(piece);
            }
        }
        std::vector<uint8_t> levels;
        levels.reserve(pieces.size());
        for (const auto& piece : pieces)
            levels.push_back(piece.level);
        // Starting from the base metrics gives an empty line its height and keeps a line of small
        // text from shrinking below the label's normal one.
        int ascent = base.ascent, descent = base.descent, skip = base.lineSkip;
        float x = 0;
        // Only the pieces are reordered here. Characters inside a run stay in logical order, and
        // the shape's direction flag tells the font which way they run.
        for (size_t index : Bidi::ReorderItems(levels))
        {
            const Segment& seg = pieces[index];
            PlacedRun run;
            run.font = seg.font;
            run.pixelSize = seg.pixelSize;
            run.shape = {(seg.level & 1) != 0, seg.arabic};
            run.style = seg.style < _rich.spans.size() ? _rich.spans[seg.style].style : TextStyle{};
            run.utf8 = Utf8::Encode(p.text.substr(seg.start, seg.end - seg.start));
            run.width = seg.font ? seg.font->Measure(run.utf8, seg.pixelSize, run.shape) : 0;
            run.x = x;
            x += static_cast<float>(run.width);
            // Line metrics come from the label's own face: a fallback face with roomier metrics (Noto Sans
            // Arabic has far taller ones than its letters need) would otherwise space Persian lines twice as
            // far apart.
            if (Font* lineFont = PrimaryFor(seg.style))
            {
                const FontMetrics m = lineFont->Metrics(seg.pixelSize);
                ascent = std::max(ascent, m.ascent);
                descent = std::max(descent, m.descent);
                skip = std::max(skip, m.lineSkip);
            }
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        line.baseline = static_cast<float>(ascent);
        // Tall glyphs win over a tight line skip: ascent 19, descent 5 and skip 23 give a height
        // of 24.
        line.height = static_cast<float>(std::max(skip, ascent + descent));
        return line;
    }

    const RichTextResult& _rich;
    const TextSettings& _s;
    float _size;
    float _scale = 1;
    float _maxWidth = 0;
    float _maxHeight = 0;
    Font* _primary = nullptr;
    Font* _primaryBold = nullptr;
    std::vector<size_t> _styleOf;
};

bool Fits(const TextLayoutResult& r, const TextSettings& s)
{
    // The result is in pixels and the settings in layout units: a width of 100 at scale 2 accepts
    // up to 200.5. A side of zero sets no limit.
    const float scale = s.pixelScale > 0 ? s.pixelScale : 1.0f;
    if (s.width > 0 && r.width > s.width * scale + 0.5f) return false;
    return !(s.height > 0 && r.height > s.height * scale + 0.5f) && !r.truncated;
}
} // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings)
{
    ++g_buildCount;
    const std::u32string decoded = Utf8::Decode(text);
    const RichTextResult rich = settings.richText ? RichText::Parse(decoded) : RichText::Plain(decoded);
    if (!settings.bestFit || (settings.width <= 0 && settings.height <= 0))
        return Builder(rich, settings, settings.fontSize).Run();

    // The largest whole size between the two bounds at which everything fits (the smallest when nothing
    // does). Most labels fit at their largest size: that is tried first, so the smallest is only laid out
    // when nothing larger fits.
    TextSettings probe = settings;
    // With Overflow no line is dropped, so Fits sees the full height of each attempt.
    probe.overflow = TextOverflow::Overflow;
    // The bounds may come in either order, and sizes below 1 are not tried.
    int lo = std::max(1, static_cast<int>(std::floor(std::min(settings.minSize, settings.maxSize))));
    int hi = std::max(lo, static_cast<int>(std::floor(std::max(settings.minSize, settings.maxSize))));
    std::optional<TextLayoutResult> best;
    TextLayoutResult largest = Builder(rich, probe, static_cast<float>(hi)).Run();
    if (Fits(largest, settings) || lo == hi)
        best = std::move(largest);
    else
    {
        --hi; // the largest does not fit
        while (lo < hi)
        {
            // Rounds up so that the range shrinks each time: with 24 and 25 left, rounding down
            // would try 24, fit, and loop forever. From 10 to 40 with 40 too large, the first try
            // is (10 + 39 + 1) / 2 = 25.
            const int mid = (lo + hi + 1) / 2;
            TextLayoutResult attempt = Builder(rich, probe, static_cast<float>(mid)).Run();
            if (Fits(attempt, settings))
            {
                lo = mid;
                best = std::move(attempt);
            }
            else
                hi = mid - 1;
        }
        // Nothing fitted, so lo never moved and is still the smallest size allowed.
        if (!best) best = Builder(rich, probe, static_cast<float>(lo)).Run();
    }
    // The probe kept all its lines, so the chosen size is laid out once more with the real
    // settings to drop those past the height. The stored font size is unscaled and can be passed
    // straight back.
    if (settings.overflow == TextOverflow::Truncate) return Builder(rich, settings, best->fontSize).Run();
    return std::move(*best);
}

uint64_t TextLayout::BuildCount()
{
    return g_buildCount;
}
} // namespace engine
