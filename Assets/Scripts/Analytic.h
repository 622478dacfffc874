#pragma once
#include "Scripts/Enums/EGameState.h"
#include "engine/core/Component.h"
#include <optional>
#include <string>
#include <utility>

namespace Tessel::Scripts::Gameplay
{
class Shape;
}

namespace Tessel::Scripts
{
// Reports progress to the analytics service: at start four lifetime statistics, then every assignment of
// the game status, and six moments of play as design events. Its handlers are static and subscribed once
// per process, however often a component starts.
class Analytic : public engine::Component
{
public:
    // The analytics status and second name sent for a game status; none for the ones not reported.
    static std::optional<std::pair<int, std::string>> ProgressionFor(Enums::EGameState state);
    static void OnGameStateChanged(Enums::EGameState newState);
    static void SubscribeToGameEvents();
    static void SendStartStatistics();

protected:
    void Start() override;
};
} // namespace Tessel::Scripts
