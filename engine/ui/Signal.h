#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
// A list of callbacks (a button's click list, a slider's value-changed list).
// Add returns an id for Remove; a callback added with an owner pointer is removed by RemoveAll(owner).
// Invoking tolerates callbacks that add or remove others during the call.
template <class... Args> class Signal
{
public:
    using Callback = std::function<void(Args...)>;

    int AddListener(Callback cb, const void* owner = nullptr)
    {
        const int id = _nextId++;
        _entries.push_back({id, owner, std::move(cb)});
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll(const void* owner)
    {
        std::erase_if(_entries, [owner](const Entry& e) { return e.owner == owner; });
    }
    void RemoveAllListeners() { _entries.clear(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    void Invoke(Args... args) const
    {
        const auto copy = _entries;
        for (const auto& e : copy)
            if (e.cb) e.cb(args...);
    }

private:
    struct Entry
    {
        int id;
        const void* owner;
        Callback cb;
    };
    std::vector<Entry> _entries;
    int _nextId = 1;
};
} // namespace engine
