/*
 * Turns progress and design calls into events and passes them all through Send, which counts them,
 * appends them to the file if a path is set, and keeps the latest in memory. Recording does not
 * wait for Initialize, which only makes the folder and sets a flag.
 */
#include "engine/platform/services/Analytics.h"
#include "engine/core/Log.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine
{
void Analytics::SetFile(std::string path)
{
    _path = std::move(path);
    // A new path may warn once for itself.
    _warned = false;
}

void Analytics::Initialize()
{
    _initialized = true;
    if (_path.empty()) return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(_path).parent_path();
    // A failure here is not reported; it surfaces as the warning in Send when the file cannot be
    // opened.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
}

void Analytics::Progression(Status status, const std::string& name, int score)
{
    Send(Event{"progression", status, {name}, score});
}

void Analytics::Progression(Status status, const std::string& first, const std::string& second)
{
    Send(Event{"progression", status, {first, second}, std::nullopt});
}

void Analytics::Design(const std::string& eventName)
{
    Send(Event{"design", Status::Undefined, {eventName}, std::nullopt});
}

void Analytics::Send(Event event)
{
    ++_sent;
    if (!_path.empty())
    {
        // Append mode keeps earlier lines, and binary mode keeps each line end a single byte on
        // Windows.
        std::ofstream out(_path, std::ios::app | std::ios::binary);
        if (out)
        {
            out << ToJsonLine(event) << '\n';
            out.flush();
        }
        else if (!_warned)
        {
            // Once: a read-only folder must not fill the log with one line per event.
            _warned = true;
            Log::Warning("analytics: cannot write " + _path + "; events are kept in memory only");
        }
    }
    _recent.push_back(std::move(event));
    // The 65th event pushes out the first, leaving 2 to 65.
    if (_recent.size() > kRecent) _recent.erase(_recent.begin());
}

std::string Analytics::ToString(Status status)
{
    switch (status)
    {
    case Status::Undefined:
        return "Undefined";
    case Status::Start:
        return "Start";
    case Status::Complete:
        return "Complete";
    case Status::Fail:
        return "Fail";
    }
    return "Undefined";
}

std::string Analytics::ToJsonLine(const Event& event)
{
    nlohmann::json line;
    line["kind"] = event.kind;
    if (event.kind == "progression") line["status"] = ToString(event.status);
    line["names"] = event.names;
    // Tests for presence, not value, so a score of 0 is still written.
    if (event.score) line["score"] = *event.score;
    return line.dump();
}
} // namespace engine
