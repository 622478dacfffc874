#pragma once
#include <string>
#include <string_view>

namespace engine
{
enum class LogLevel
{
    Info,
    Warning,
    Error
};

// The game's log: information, warning and error lines, on standard error.
// Callers format their own text (the game quotes exact lines), so the API takes finished strings.
class Log
{
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Console output can be silenced (tests, tools); captures still see every line.
    static void SetConsoleEnabled(bool enabled);
};
} // namespace engine
