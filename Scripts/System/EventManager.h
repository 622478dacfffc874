#pragma once
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/System/CallbackList.h"
#include "Scripts/System/Event.h"
#include <map>
#include <memory>

namespace Tessel::Scripts::System
{
// The process-wide event bus: one event per identifier, created on first request, and the current game
// status.
class EventManager
{
public:
    using EventMap = std::map<Enums::EGameEvent, std::shared_ptr<EventBase>>;

    // The event for `eventName` with payload form T... (none for `GetEvent()`); an entry of another form is
    // replaced, subscribers and all.
    template <class... T> static Event<T...>& GetEvent(Enums::EGameEvent eventName)
    {
        auto& slot = Events()[eventName];
        if (auto* existing = dynamic_cast<Event<T...>*>(slot.get())) return *existing;
        auto fresh = std::make_shared<Event<T...>>();
        slot = fresh;
        return *fresh;
    }
    static const EventMap& GetSubscribedEvents() { return Events(); }

    static Enums::EGameState GameStatus() { return _gameStatus; }
    // Every assignment notifies, also when the value does not change.
    static void SetGameStatus(Enums::EGameState value);

    static inline CallbackList<Enums::EGameState> OnGameStateChanged;

    // Back to a fresh process (tests).
    static void Reset();

private:
    static EventMap& Events();
    static inline Enums::EGameState _gameStatus = Enums::EGameState::PrepareGame;
};
} // namespace Tessel::Scripts::System
