#pragma once
#include "Scripts/System/CallbackList.h"

namespace Tessel::Scripts::System
{
// What every bus entry is, whatever its payload.
class EventBase
{
public:
    virtual ~EventBase() = default;
};

// One moment of play: `Event<>` carries no payload, `Event<T>` one argument of type T.
template <class... T> class Event : public EventBase
{
public:
    void Subscribe(Callback<T...> subscriber) { _event.Add(std::move(subscriber)); }
    void Unsubscribe(const Callback<T...>& subscriber) { _event.Remove(subscriber); }
    void Invoke(T... arg) const { _event.Invoke(arg...); }
    size_t SubscriberCount() const { return _event.Count(); }

private:
    CallbackList<T...> _event;
};
} // namespace Tessel::Scripts::System
