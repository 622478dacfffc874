#include "engine/core/Log.h"
#include "engine/core/GlobalState.h"
#include "engine/core/LogCapture.h"
#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine
{
namespace
{
bool g_console = true;
// Captures are not reset: each belongs to the scope that opened it.
[[maybe_unused]] const bool g_registered = GlobalState::Register("log console", [] { g_console = true; });

spdlog::logger& Logger()
{
    static std::shared_ptr<spdlog::logger> logger = []
    {
        auto l = spdlog::stderr_color_mt("tessel");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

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
    LogCapture::Deliver(level, text);
    if (!g_console) return;
    switch (level)
    {
    case LogLevel::Info:
        Logger().info("{}", text);
        break;
    case LogLevel::Warning:
        Logger().warn("{}", text);
        break;
    case LogLevel::Error:
        Logger().error("{}", text);
        break;
    }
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

int LogCapture::Count(std::string_view text) const
{
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const LogLine& l)
                                          { return l.text.find(text) != std::string::npos; }));
}
} // namespace engine
