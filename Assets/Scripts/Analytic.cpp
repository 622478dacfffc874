/*
 * Turns game status changes and chosen game events into analytics calls. Start makes sure the
 * service is initialised, hooks the status handler, subscribes the design events and then sends
 * the saved statistics. A status change passes through ProgressionFor, which picks an analytics
 * status and a name or drops the change. Design events carry their own name and a level number
 * instead.
 */
#include "Assets/Scripts/Analytic.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include <functional>
#include <memory>
#include <type_traits>

namespace Tessel::Scripts
{
using engine::Analytics;
using Enums::EGameEvent;
using Enums::EGameState;
using System::EventManager;

namespace
{
// The owner that names the static handlers on the bus, so a second subscription replaces the first.
const char kOwner = 0;

void SendDesign(std::string_view name, int number)
{
    // LevelLoaded on Adventure level 12 goes out as "LevelLoaded:12", and in another mode as
    // "LevelLoaded:0".
    engine::Services::analytics().Design(std::string(name) + ":" + std::to_string(number));
}

// The number a design event carries: the Adventure level being played, 0 in the other modes.
int CurrentLevelNumber()
{
    return System::GameDataManager::GetGameMode() == Enums::EGameMode::Adventure
               ? System::GameDataManager::GetLevelNum()
               : 0;
}

// Subscribes `handler` to `event` in the payload form the game raises it with, once.
template <class... T>
void SubscribeOnce(EGameEvent event, std::type_identity_t<std::function<void(T...)>> handler)
{
    // The payload types select the bus. Callers spell them out, because std::type_identity_t stops
    // the compiler from deducing them and so lets a plain lambda be passed.
    auto& bus = EventManager::GetEvent<T...>(event);
    const System::Callback<T...> callback(&kOwner, "Analytic." + std::string(Enums::ToString(event)),
                                          std::move(handler));
    // Handlers held in std::function cannot be compared with each other, so the owner and the name
    // are what identify the earlier subscription.
    bus.Unsubscribe(callback);
    bus.Subscribe(callback);
}
} // namespace

void Analytic::Start()
{
    Analytics& analytics = engine::Services::analytics();
    // Leaves a service alone that is already running, for instance after an earlier Start.
    if (!analytics.initialized()) analytics.Initialize();
    const System::Callback<EGameState> status(&kOwner, "Analytic.OnGameStateChanged",
                                              &Analytic::OnGameStateChanged);
    // The removal has to come first; the other way round it would match the callback just added.
    EventManager::OnGameStateChanged.Remove(status);
    EventManager::OnGameStateChanged.Add(status);
    SubscribeToGameEvents();
    SendStartStatistics();
}

void Analytic::SendStartStatistics()
{
    using System::PrefKeys;
    Analytics& analytics = engine::Services::analytics();
    // Each value goes out as a completed progression named after its preference key, with 0 when
    // nothing has been saved under it.
    for (std::string_view key :
         {PrefKeys::GameCount, PrefKeys::HighScore, PrefKeys::ThreeDScore, PrefKeys::Combo})
        analytics.Progression(Analytics::Status::Complete, std::string(key),
                              engine::PlayerPrefs::GetInt(key, 0));
}

// The status travels as a plain int, which keeps the analytics header out of this class's own
// header; OnGameStateChanged casts it back.
std::optional<std::pair<int, std::string>> Analytic::ProgressionFor(EGameState state)
{
    const int start = static_cast<int>(Analytics::Status::Start);
    const int complete = static_cast<int>(Analytics::Status::Complete);
    const int fail = static_cast<int>(Analytics::Status::Fail);
    switch (state)
    {
    case EGameState::PrepareGame:
        return std::pair{start, std::string("Prepare")};
    case EGameState::Tutorial:
        return std::pair{start, std::string("Tutorial")};
    case EGameState::Pause:
        return std::pair{start, std::string("Pause")};
    case EGameState::Playing:
        return std::pair{start, std::string("Playing")};
    // Counted as a failure in its own right, so a game that passes through PreFailed and then
    // Failed sends two fail events, told apart by their second name.
    case EGameState::PreFailed:
        return std::pair{fail, std::string("PreFailed")};
    case EGameState::Win:
        return std::pair{complete, std::string("Win")};
    case EGameState::Failed:
        return std::pair{fail, std::string("Failed")};
    case EGameState::WinWaiting:
        return std::pair{start, std::string("WinWaiting")};
    case EGameState::Paused:
        return std::pair{start, std::string("Paused")};
    // Nothing is sent for these two. The switch has no default label, so a compiler that checks
    // enum switches can point out a status added without a case.
    case EGameState::PreWin:
    case EGameState::Loaded:
        return std::nullopt;
    }
    // Reached only by a value outside the cases above.
    return std::nullopt;
}

void Analytic::OnGameStateChanged(EGameState newState)
{
    const auto event = ProgressionFor(newState);
    if (!event) return;
    // Win, for example, is sent as Complete with the names "Game" and "Win".
    engine::Services::analytics().Progression(static_cast<Analytics::Status>(event->first), "Game",
                                              event->second);
}

void Analytic::SubscribeToGameEvents()
{
    using LevelPtr = std::shared_ptr<LevelsData::Level>;
    // The handler ignores the level it is given; the type is there to match the form in which the
    // event is raised.
    SubscribeOnce<const LevelPtr&>(EGameEvent::LevelLoaded,
                                   [](const LevelPtr&) { SendDesign("LevelLoaded", CurrentLevelNumber()); });
    SubscribeOnce<Gameplay::Shape*>(EGameEvent::LineDestroyed, [](Gameplay::Shape*)
                                    { SendDesign("LineDestroyed", CurrentLevelNumber()); });
    // These four are subscribed without a payload. Each lambda copies its event, since the loop
    // variable is gone by the time the handler runs.
    for (EGameEvent event : {EGameEvent::RestartLevel, EGameEvent::TutorialCompleted,
                             EGameEvent::LevelAboutToComplete, EGameEvent::TimerExpired})
        SubscribeOnce<>(event, [event] { SendDesign(Enums::ToString(event), CurrentLevelNumber()); });
}
} // namespace Tessel::Scripts
