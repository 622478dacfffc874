#pragma once
#include "engine/core/Log.h"
#include <string>
#include <vector>

namespace engine
{
struct LogLine
{
    LogLevel level;
    std::string text;
};

// Records every line logged while it lives, so tests can assert on the exact texts.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

    // Called by Log for every line.
    static void Deliver(LogLevel level, std::string_view text);

private:
    std::vector<LogLine> _lines;
};
} // namespace engine
