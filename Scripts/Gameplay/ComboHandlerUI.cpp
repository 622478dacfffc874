/*
 * Shows and pulses a badge while a combo lasts. Each line-destroyed event plays the particles and,
 * if the level manager's combo is above 0, shows the badge and starts a looping scale sequence. A
 * coroutine started with the pulse polls the combo and stops everything once it is back at 0. The
 * active flag ties the two together: stopping the pulse clears it, and the coroutine ends when it
 * next wakes.
 */
#include "Scripts/Gameplay/ComboHandlerUI.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/System/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
using System::Callback;
using System::EventManager;

namespace
{
// Subscribe and Unsubscribe both build their callback here, so the two name the same owner and
// method.
Callback<Shape*> LineDestroyedCallback(ComboHandlerUI* owner)
{
    return Callback<Shape*>(owner, &ComboHandlerUI::OnLineDestroyed);
}
} // namespace

void ComboHandlerUI::OnEnable()
{
    _levelManager.Reset(engine::FindObjectOfType<Managers::LevelManager>(true));
    if (_levelManager)
        EventManager::GetEvent<Shape*>(Enums::EGameEvent::LineDestroyed)
            .Subscribe(LineDestroyedCallback(this));
    ShowBadge(false);
}

void ComboHandlerUI::OnDisable()
{
    // Unsubscribing what was never subscribed is harmless, and a level manager destroyed meanwhile still
    // leaves this subscribed.
    EventManager::GetEvent<Shape*>(Enums::EGameEvent::LineDestroyed).Unsubscribe(LineDestroyedCallback(this));
    StopPulseAnimation();
}

int ComboHandlerUI::ComboCount() const
{
    const Managers::LevelManager* manager = _levelManager.Get();
    return manager ? manager->comboCounter : 0;
}

// Deactivating this component's own object would disable the component too, and OnDisable would
// drop its subscription.
void ComboHandlerUI::ShowBadge(bool shown)
{
    engine::Image* image = rhombusImage.Get();
    if (!image) return;
    // The badge normally sits on a child; on this object itself only the image can be switched.
    if (image->gameObject() == gameObject())
        image->SetEnabled(shown);
    else
        image->gameObject()->SetActive(shown);
}

void ComboHandlerUI::OnLineDestroyed(Shape*)
{
    if (engine::ParticleSystem* particles = lineDestroyParticles.Get()) particles->Play();
    const int combo = ComboCount();
    if (combo <= 0) return;
    ShowBadge(true);
    StartContinuousPulsing(combo);
}

void ComboHandlerUI::StartContinuousPulsing(int comboCounter)
{
    // A running pulse keeps the strength it started with.
    if (_isComboActive && _pulseSequence.IsPlaying()) return;
    StopPulseAnimation();
    _isComboActive = true;
    // The growth is capped: combo 1 gives 1.1, combo 2 gives 1.2, and combo 5 also gives 1.2
    // because 0.5 is cut to 0.2.
    _pulseScale = 1 + std::min(kPulsePerCombo * static_cast<float>(comboCounter), kMaxPulse);

    if (engine::Image* image = rhombusImage.Get())
    {
        engine::Transform* t = image->transform();
        // Taken after the stop above, which puts a previously pulsing badge back to scale 1, so a
        // restart does not build on a half-swollen size.
        const engine::Vector3 s = t->localScale();
        const engine::Color c = image->color();
        _pulseSequence = engine::Sequence::Create();
        _pulseSequence.SetTarget(image);
        _pulseSequence.Append(
            engine::Tween::Scale(t, s * _pulseScale, pulseDuration).SetEase(engine::Ease::OutQuad));
        // Shrinking back to the starting scale lets the endless loop restart without a jump. One
        // full pulse lasts twice pulseDuration.
        _pulseSequence.Append(engine::Tween::Scale(t, s, pulseDuration).SetEase(engine::Ease::InQuad));
        _pulseSequence.Join(engine::UiTween::ColorTo(image, c, pulseDuration));
        _pulseSequence.SetLoops(-1, engine::LoopType::Restart);
    }
    // One check at a time: a pulse restarted soon after a stop would otherwise leave the old check running.
    if (_check.IsRunning()) StopCoroutine(_check);
    _check = StartCoroutine(CheckComboStatus());
}

// The badge can outlast the combo by up to one check interval, since the combo is read only after
// each wait.
engine::Routine ComboHandlerUI::CheckComboStatus()
{
    while (_isComboActive)
    {
        co_await engine::WaitForSeconds{kCheckInterval};
        // The pulse may have been stopped during the wait, in which case there is nothing left to
        // stop.
        if (!_isComboActive) break;
        if (ComboCount() <= 0)
        {
            StopPulseAnimation();
            break;
        }
    }
}

void ComboHandlerUI::StopPulseAnimation()
{
    // Without a sequence the badge's scale, colour and visibility are left alone, so calling this
    // repeatedly is harmless. The flag below is cleared either way, which also ends a check
    // started when there was no image.
    if (_pulseSequence.core())
    {
        if (_pulseSequence.IsActive()) _pulseSequence.Kill();
        _pulseSequence = {};
        if (engine::Image* image = rhombusImage.Get())
        {
            image->transform()->SetLocalScale(engine::Vector3(1));
            image->SetColor(engine::Color::White());
            ShowBadge(false);
        }
    }
    _isComboActive = false;
}

void ComboHandlerUI::DumpState(nlohmann::json& state) const
{
    const engine::Image* image = rhombusImage.Get();
    state["comboBadgeShown"] = image && image->isActiveAndEnabled();
    state["comboPulsing"] = isPulsing();
    state["comboPulseScale"] = pulseStrength();
    if (image) state["comboBadgeColor"] = image->color().ToHtml();
}
} // namespace Tessel::Scripts::Gameplay
