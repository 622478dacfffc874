/*
 * Splits marked-up text into plain characters and the style spans that cover them. Parse scans for
 * '<', hands the text up to '>' to ParseTag, and keeps a stack of open tags, each with the style
 * that was in force before it. An opening tag pushes and switches style; a closing tag restores
 * the saved style. Whatever is not accepted as a tag is copied through as ordinary text.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine
{
namespace
{
enum class TagKind
{
    Color,
    Size,
    Bold
};

struct Tag
{
    TagKind kind;
    bool closing = false;
    TextStyle style; // for opening tags: the style it applies on top of the current one
};

std::string Lower(std::string s)
{
    // tolower is undefined for negative values, and bytes of non-ASCII UTF-8 can be negative as
    // plain char, hence the unsigned parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Unquote(std::string v)
{
    // The size check keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// body: what lies between '<' and '>'.
bool ParseTag(const std::string& body, const TextStyle& current, Tag& out)
{
    if (body.empty()) return false;
    if (body[0] == '/')
    {
        // Spaces are not trimmed, so "</ b>" is not a tag.
        const std::string name = Lower(body.substr(1));
        out.closing = true;
        if (name == "color")
            out.kind = TagKind::Color;
        else if (name == "size")
            out.kind = TagKind::Size;
        else if (name == "b")
            out.kind = TagKind::Bold;
        else
            return false;
        return true;
    }
    // Starting from the current style lets nested tags add up: a size tag inside <b> stays bold.
    out.style = current;
    if (Lower(body) == "b")
    {
        out.kind = TagKind::Bold;
        out.style.bold = true;
        return true;
    }
    const size_t eq = body.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = Lower(body.substr(0, eq));
    const std::string value = Unquote(body.substr(eq + 1));
    if (name == "color")
    {
        Color c;
        if (!(value.starts_with('#') ? Color::TryParseHtml(value, c)
                                     : RichText::TryNamedColor(Lower(value), c)))
            return false;
        out.kind = TagKind::Color;
        out.style.hasColor = true;
        out.style.color = c;
        return true;
    }
    if (name == "size")
    {
        float size = 0;
        const auto* first = value.data();
        const auto* last = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(first, last, size);
        // The whole value must be a number, so "12px" fails on ptr != last. Writing !(size > 0)
        // also turns away NaN, which size <= 0 would let through.
        if (ec != std::errc{} || ptr != last || !(size > 0) || size > 1000) return false;
        out.kind = TagKind::Size;
        out.style.size = size;
        return true;
    }
    return false;
}
} // namespace

bool RichText::TryNamedColor(std::string_view name, Color& out)
{
    struct Named
    {
        std::string_view name;
        uint8_t r, g, b;
    };
    static constexpr Named kNames[] = {
        {"white", 255, 255, 255}, {"black", 0, 0, 0},      {"red", 255, 0, 0},      {"green", 0, 128, 0},
        {"blue", 0, 0, 255},      {"yellow", 255, 255, 0}, {"cyan", 0, 255, 255},   {"aqua", 0, 255, 255},
        {"magenta", 255, 0, 255}, {"orange", 255, 165, 0}, {"purple", 128, 0, 128}, {"grey", 128, 128, 128},
        {"gray", 128, 128, 128},  {"lime", 0, 255, 0},     {"brown", 165, 42, 42},  {"navy", 0, 0, 128},
        {"teal", 0, 128, 128},    {"olive", 128, 128, 0},  {"maroon", 128, 0, 0},   {"silver", 192, 192, 192},
    };
    // The match is exact and the table is lower case, so callers lower the name first, as ParseTag
    // does. On failure `out` is left untouched.
    for (const auto& n : kNames)
        if (n.name == name)
        {
            out = Color::FromRGBA32(n.r, n.g, n.b, 255);
            return true;
        }
    return false;
}

RichTextResult RichText::Plain(std::u32string_view text)
{
    RichTextResult result;
    result.text.assign(text);
    // Empty text gets no span at all, as in Parse.
    if (!text.empty()) result.spans.push_back({0, text.size(), {}});
    return result;
}

RichTextResult RichText::Parse(std::u32string_view text)
{
    RichTextResult result;
    result.text.reserve(text.size());
    struct Open
    {
        TagKind kind;
        TextStyle before;
    };
    std::vector<Open> stack;
    TextStyle current;
    size_t spanStart = 0;

    // Ends the current span and starts the next. Equal styles do not split a span, and a style
    // that covered no characters leaves none. "a<b>b</b>c" gives [0,1) plain, [1,2) bold, [2,3)
    // plain.
    auto setStyle = [&](const TextStyle& next)
    {
        if (next == current) return;
        if (result.text.size() > spanStart) result.spans.push_back({spanStart, result.text.size(), current});
        spanStart = result.text.size();
        current = next;
    };

    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == U'<')
        {
            const size_t close = text.find(U'>', i + 1);
            const size_t nextOpen = text.find(U'<', i + 1);
            // A '<' before the next '>' means this one opens no tag: in "a <b <b>x" the first '<'
            // is kept as text and the second starts the tag.
            if (close != std::u32string_view::npos &&
                (nextOpen == std::u32string_view::npos || close < nextOpen))
            {
                const std::string body = Utf8::Encode(text.substr(i + 1, close - i - 1));
                Tag tag{};
                if (ParseTag(body, current, tag))
                {
                    if (!tag.closing)
                    {
                        // Pushed even if the style does not change, so closing tags pair up: in
                        // "<b><b>x</b>y</b>" the y is still bold.
                        stack.push_back({tag.kind, current});
                        setStyle(tag.style);
                        i = close + 1;
                        continue;
                    }
                    // A closing tag ends the innermost open tag of its kind, and anything opened inside it.
                    auto it = std::find_if(stack.rbegin(), stack.rend(),
                                           [&](const Open& o) { return o.kind == tag.kind; });
                    if (it != stack.rend())
                    {
                        // Copied before the erase below removes the element it is read from.
                        const TextStyle restored = it->before;
                        // base() of a reverse iterator points one past its element, so
                        // next(it).base() is the matched tag itself. In
                        // "<b><size=20>x</b>y</size>" the </b> drops both tags, y is plain, and
                        // </size> finds nothing open and stays as text.
                        stack.erase(std::next(it).base(), stack.end());
                        setStyle(restored);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only the '<' is copied when a tag is refused; scanning goes on right after it, so later
        // tags are still found.
        result.text.push_back(text[i]);
        ++i;
    }
    // Closes the last span, including the case of tags left open at the end.
    if (result.text.size() > spanStart) result.spans.push_back({spanStart, result.text.size(), current});
    return result;
}
} // namespace engine
