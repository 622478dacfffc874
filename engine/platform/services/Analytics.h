#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine
{
// Progress and design events, kept on this machine: appended as JSON lines to a file (one object per event,
// flushed per line) and the last ones held in memory for tests and the scene dump. Nothing leaves the
// machine.
class Analytics
{
public:
    enum class Status
    {
        Undefined = 0,
        Start = 1,
        Complete = 2,
        Fail = 3,
    };
    struct Event
    {
        std::string kind; // "progression" or "design"
        Status status = Status::Undefined;
        std::vector<std::string> names;
        std::optional<int> score;
    };
    static constexpr size_t kRecent = 64;

    // Writes to `path` (its folder is made); empty: memory only.
    void SetFile(std::string path);
    const std::string& file() const { return _path; }
    void Initialize();
    bool initialized() const { return _initialized; }

    void Progression(Status status, const std::string& name, int score);
    void Progression(Status status, const std::string& first, const std::string& second);
    void Design(const std::string& eventName);

    // Oldest first.
    const std::vector<Event>& Recent() const { return _recent; }
    int sent() const { return _sent; }
    static std::string ToString(Status status);
    // The event as its line in the file.
    static std::string ToJsonLine(const Event& event);

private:
    void Send(Event event);

    std::string _path;
    bool _initialized = false;
    bool _warned = false;
    int _sent = 0;
    std::vector<Event> _recent;
};
} // namespace engine
