#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Sequence.h"

namespace engine
{
class Image;
class ParticleSystem;
class Routine;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class Shape;
namespace Managers
{
class LevelManager;
}

// The combo badge beside the score: hidden until a clearing move starts a combo, then pulsing (with a burst
// of particles on every cleared move) until a check finds the level manager's combo back at 0.
class ComboHandlerUI : public engine::Component
{
public:
    // Seconds between checks of the combo while pulsing.
    static constexpr float kCheckInterval = 0.5f;
    // The pulse grows by this much per combo step, up to kMaxPulse.
    static constexpr float kPulsePerCombo = 0.1f;
    static constexpr float kMaxPulse = 0.2f;

    engine::WeakRef<engine::Image> rhombusImage;
    float pulseDuration = 0.5f;
    engine::WeakRef<engine::ParticleSystem> lineDestroyParticles;

    void OnLineDestroyed(Shape* shape);
    void StartContinuousPulsing(int comboCounter);
    void StopPulseAnimation();
    engine::Routine CheckComboStatus();

    // The scale the running pulse swells to, relative to the badge's own (0 when not pulsing).
    float pulseStrength() const { return _isComboActive ? _pulseScale : 0.0f; }
    bool isComboActive() const { return _isComboActive; }
    bool isPulsing() const { return _pulseSequence.IsActive(); }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int ComboCount() const;
    void ShowBadge(bool shown);

    engine::Sequence _pulseSequence;
    bool _isComboActive = false;
    engine::WeakRef<Managers::LevelManager> _levelManager;
    float _pulseScale = 0;
    engine::RoutineHandle _check;
};
} // namespace Tessel::Scripts::Gameplay
