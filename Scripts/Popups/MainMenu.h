#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/System/CallbackList.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <string_view>

namespace engine
{
class Animator;
class Camera;
class GameObject;
} // namespace engine

namespace Tessel::Scripts::Popups
{
// The main menu: the three modes, the settings, the profile and the lucky spin. It lives in the main-menu
// screen (not on the popup stack); each time it is shown it fades in and then raises OnAnimationEnded (the
// game manager's daily-bonus trigger listens).
class MainMenu : public Popup
{
public:
    static constexpr std::string_view LastFreeSpinTimeKey = "LastFreeSpinTime";
    static constexpr float kShowDuration = 0.35f;

    engine::WeakRef<GUI::CustomButton> timedMode;
    engine::WeakRef<GUI::CustomButton> classicMode;
    engine::WeakRef<GUI::CustomButton> adventureMode;
    engine::WeakRef<GUI::CustomButton> settingsButton;
    engine::WeakRef<GUI::CustomButton> profileButton;
    engine::WeakRef<GUI::CustomButton> luckySpin;
    engine::WeakRef<engine::GameObject> freeSpinMarker;
    System::CallbackList<> OnAnimationEnded;
    engine::WeakRef<engine::Camera> mainCam;
    // The title's wobble: it stands still in its built pose while a popup covers the menu.
    engine::WeakRef<engine::Animator> title;

    void PlayClassicMode();
    void PlayAdventureMode();
    void PlayTimedMode();
    void SettingsButtonClicked();
    void ProfileButtonClicked();
    void LuckySpinButtonClicked();
    // True when no free spin was ever taken, or the last one was on an earlier day.
    static bool CanUseFreeSpinToday();
    void UpdateFreeSpinMarker();
    void OnAnimationEnd();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Play(Enums::EGameMode mode);
    bool _showing = false;
    bool _titlePoseKnown = false;
    engine::Quaternion _titleRotation;
    engine::Vector3 _titleScale;
};
} // namespace Tessel::Scripts::Popups
