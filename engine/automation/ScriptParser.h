#pragma once
#include "engine/automation/ScriptCommand.h"
#include "engine/automation/ScriptError.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// Reads a whole script up front, so that a bad line stops the run before anything happens.
// One command a line; '#' starts a comment; blank lines are skipped.
class ScriptParser
{
public:
    struct Result
    {
        std::vector<ScriptCommand> commands;
        std::optional<ScriptError> error; // the first bad line
        bool ok() const { return !error.has_value(); }
    };

    static Result Parse(std::string_view source);
    // A file that cannot be read is reported as an error on line 0.
    static Result ParseFile(const std::string& path);
};
} // namespace engine
