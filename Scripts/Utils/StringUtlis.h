#pragma once
#include <string>
#include <string_view>

namespace Tessel::Scripts::Utils
{
// Small text helpers.
class StringUtlis
{
public:
    // "CamelCaseSplit" -> "Camel Case Split".
    static std::string CamelCaseSplit(std::string_view text);
    // The whole decimal number the text is (surrounding blanks allowed); 0, with a warning, for any other
    // text.
    static int ToInt(std::string_view text);
    static bool TryToInt(std::string_view text, int& value);
};
} // namespace Tessel::Scripts::Utils
