#pragma once
#include "engine/platform/AppOptions.h"
#include <optional>
#include <string>
#include <vector>

namespace engine
{
// `tessel`'s options. --help lists them all.
class CommandLine
{
public:
    struct Result
    {
        std::optional<AppOptions> options; // none: stop with exitCode (help shown, or a bad option)
        int exitCode = 0;
    };

    // Prints help and errors to stdout / stderr like any command-line tool.
    static Result Parse(int argc, const char* const* argv);
    static Result Parse(const std::vector<std::string>& args); // args[0] is the program name

    // "540x960" → (540, 960); none unless both are whole numbers > 0.
    static std::optional<Vector2Int> ParseSize(const std::string& text);
    // "0,80,1080,1760" → that rectangle; none unless four numbers with width and height >= 0.
    static std::optional<Rect> ParseRect(const std::string& text);
};
} // namespace engine
