#include "Scripts/Utils/StringUtlis.h"
#include "engine/core/Log.h"
#include <cctype>
#include <charconv>

namespace Tessel::Scripts::Utils
{
namespace
{
bool Upper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool Lower(char c)
{
    return c >= 'a' && c <= 'z';
}
} // namespace

std::string StringUtlis::CamelCaseSplit(std::string_view text)
{
    // A space before a capital that starts a word: one followed by a small letter, or one after a small
    // letter; never at the very start.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool startsWord =
            i > 0 && Upper(c) && ((i + 1 < text.size() && Lower(text[i + 1])) || Lower(text[i - 1]));
        if (startsWord) out += ' ';
        out += c;
    }
    const size_t first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
}

bool StringUtlis::TryToInt(std::string_view text, int& value)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // One optional sign, then digits only.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

int StringUtlis::ToInt(std::string_view text)
{
    int v = 0;
    if (TryToInt(text, v)) return v;
    engine::Log::Warning("'" + std::string(text) + "' is not a whole number");
    return 0;
}
} // namespace Tessel::Scripts::Utils
