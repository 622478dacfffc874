/*
 * Plays a word's whole animation whenever its object is enabled, so a pooled word restarts just by
 * being switched on. OnEnable resets the pose and lays the pop, the straightening, the rise and
 * the fades on one sequence; OnDisable stops it wherever it is.
 */
#include "Scripts/Gameplay/FX/PraiseWord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
namespace
{
constexpr float kStartScale = 0.3f;
constexpr float kPeakScale = 1.18f;
constexpr float kTilt = -8;
constexpr float kRise = 60;
constexpr float kFadeTime = 0.3f;
} // namespace

void PraiseWord::OnEnable()
{
    engine::Transform* t = body.Get();
    // The body must be assigned before the object is enabled; otherwise nothing plays this time.
    if (!t) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    // A leftover tween would fight the pose set below.
    engine::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3(kStartScale));
    t->SetLocalEulerAngles({0, 0, kTilt});
    if (rect) rect->SetAnchoredPosition({0, 0});
    if (group)
    {
        engine::TweenManager::Kill(group);
        group->SetAlpha(0);
    }
    _sequence = engine::Sequence::Create();
    _sequence.SetTarget(this);
    _sequence.Append(engine::Tween::Scale(t, kPeakScale, 0.22f).SetEase(engine::Ease::OutBack));
    _sequence.Append(engine::Tween::Scale(t, 1.0f, 0.14f).SetEase(engine::Ease::InOutQuad));
    // Inserted at zero, the straightening runs alongside the pop and settle, which end at 0.36 s.
    _sequence.Insert(0, engine::Tween::LocalRotate(t, {0, 0, 0}, 0.3f).SetEase(engine::Ease::OutBack));
    if (group)
    {
        _sequence.Insert(0, engine::UiTween::Fade(group, 1, 0.12f));
        // Fades from 1.05 s to 1.35 s.
        _sequence.Insert(kDuration - kFadeTime, engine::UiTween::Fade(group, 0, kFadeTime));
    }
    // The rise starts at 0.75 s and ends together with the fade.
    if (rect)
        _sequence.Insert(kDuration - 0.6f,
                         engine::UiTween::AnchorMoveY(rect, kRise, 0.6f).SetEase(engine::Ease::InQuad));
}

void PraiseWord::OnDisable()
{
    if (_sequence.IsActive()) _sequence.Kill();
}

void PraiseWord::DumpState(nlohmann::json& state) const
{
    state["wordText"] = text ? text->text() : std::string();
    state["wordPlaying"] = isPlaying();
    if (text) state["wordColor"] = text->color().ToHtml();
}
} // namespace Tessel::Scripts::Gameplay::FX
