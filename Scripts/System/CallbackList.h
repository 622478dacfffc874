#pragma once
#include "Scripts/System/Callback.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace Tessel::Scripts::System
{
// A multicast callback. Every change builds a new list and swaps it in, so a raise that is running keeps
// calling the list it started with, whatever its handlers subscribe or unsubscribe meanwhile.
template <class... Args> class CallbackList
{
public:
    using Entry = Callback<Args...>;

    void Add(Entry callback)
    {
        auto next = std::make_shared<std::vector<Entry>>(*_list);
        next->push_back(std::move(callback));
        _list = std::move(next);
    }
    // Removes the most recently added registration equal to `callback`; nothing when there is none.
    void Remove(const Entry& callback)
    {
        auto it = std::find(_list->rbegin(), _list->rend(), callback);
        if (it == _list->rend()) return;
        auto next = std::make_shared<std::vector<Entry>>(*_list);
        next->erase(next->begin() + (std::distance(it, _list->rend()) - 1));
        _list = std::move(next);
    }
    void Invoke(Args... args) const
    {
        const std::shared_ptr<const std::vector<Entry>> running = _list;
        for (const Entry& e : *running)
            e(args...);
    }
    size_t Count() const { return _list->size(); }
    bool Empty() const { return _list->empty(); }
    void Clear() { _list = std::make_shared<std::vector<Entry>>(); }

private:
    std::shared_ptr<const std::vector<Entry>> _list = std::make_shared<std::vector<Entry>>();
};
} // namespace Tessel::Scripts::System
