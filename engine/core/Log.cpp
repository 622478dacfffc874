/*
 * Passes a log line first to the open captures and then, if the console is on, to standard error
 * as one time-stamped line. Info, Warning and Error all go through Write. A LogCapture joins a
 * shared list when it is built and leaves it when destroyed, so Deliver finds it there for exactly
 * its lifetime.
 */
#include "engine/core/Log.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace engine
{
namespace
{
bool g_console = true;
// Captures are not reset: each belongs to the scope that opened it.
[[maybe_unused]] const bool g_registered = GlobalState::Register("log console", [] { g_console = true; });

// One line to standard error: "[12:34:56.789] [warning] text", the level coloured on a terminal. Written
// whole under a lock, so lines from the audio thread never interleave with the game's.
void WriteLine(LogLevel level, std::string_view text)
{
    static std::mutex mutex;
#if defined(__EMSCRIPTEN__)
    // A page's standard error is the browser's console, which shows escape codes as text.
    static const bool colour = false;
#else
    // Asked once and kept for the run; output sent to a file or pipe gets no escape codes.
    static const bool colour = isatty(STDERR_FILENO) == 1;
#endif
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second: 12345 ms gives 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const char* name = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    const char* on = !colour                      ? ""
                     : level == LogLevel::Info    ? "\033[32m"
                     : level == LogLevel::Warning ? "\033[33m\033[1m"
                                                  : "\033[31m\033[1m";
    const char* off = colour ? "\033[m" : "";
    // The longest head, a coloured warning, takes 37 characters, so it fits with its terminator.
    char head[64];
    const int n = std::snprintf(head, sizeof head, "[%02d:%02d:%02d.%03d] [%s%s%s] ", local.tm_hour,
                                local.tm_min, local.tm_sec, static_cast<int>(millis), on, name, off);
    // snprintf returns a negative number on failure; the text is then written without a head.
    std::string line(head, n > 0 ? static_cast<size_t>(n) : 0);
    line.append(text);
    line.push_back('\n');
    const std::lock_guard<std::mutex> lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Built on first use, so a capture made during static initialisation finds the list ready.
std::vector<LogCapture*>& Captures()
{
    static std::vector<LogCapture*> captures;
    return captures;
}
} // namespace

void Log::Info(std::string_view text)
{
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text)
{
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text)
{
    // Must stay ahead of the console check, or silencing the console would silence captures too.
    LogCapture::Deliver(level, text);
    if (!g_console) return;
    WriteLine(level, text);
}

void Log::SetConsoleEnabled(bool enabled)
{
    g_console = enabled;
}

LogCapture::LogCapture()
{
    Captures().push_back(this);
}
LogCapture::~LogCapture()
{
    // Removes by address, so captures may close in any order.
    std::erase(Captures(), this);
}

void LogCapture::Deliver(LogLevel level, std::string_view text)
{
    for (LogCapture* c : Captures())
        c->_lines.push_back({level, std::string(text)});
}

bool LogCapture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l)
                       { return l.level == level && l.text.find(text) != std::string::npos; });
}

// Counts lines, not occurrences: "ab ab" counts once for "ab". An empty text matches every line.
int LogCapture::Count(std::string_view text) const
{
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const LogLine& l)
                                          { return l.text.find(text) != std::string::npos; }));
}
} // namespace engine
