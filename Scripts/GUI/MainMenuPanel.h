#pragma once
#include "Scripts/System/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Button;
class CanvasGroup;
} // namespace engine

namespace Tessel::Scripts::GUI
{
// The main menu's title and mode buttons. Each time it is shown it fades in, then raises OnAnimationEnded
// (the game manager's daily-bonus trigger listens).
class MainMenuPanel : public engine::Component
{
public:
    static constexpr float kShowDuration = 0.35f;

    engine::WeakRef<engine::Button> classicMode;
    engine::WeakRef<engine::Button> adventureMode;
    engine::WeakRef<engine::Button> timedMode;
    engine::WeakRef<engine::CanvasGroup> group;
    System::CallbackList<> OnAnimationEnded;

    void PlayClassicMode();
    void PlayAdventureMode();
    void PlayTimedMode();
    void OnAnimationEnd();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool _showing = false;
};
} // namespace Tessel::Scripts::GUI
