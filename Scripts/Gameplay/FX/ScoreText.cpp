/*
 * Shows a score at a given position as a number that pops, rises and fades. ShowScore does it all
 * in one call: it writes the label and its shadow, resets the pose and starts the sequence. The
 * motion is on the label's parent and the fade on this object's canvas group, so both can be reset
 * apart from the position.
 */
#include "Scripts/Gameplay/FX/ScoreText.h"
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
constexpr float kStartScale = 0.55f;
constexpr float kPeakScale = 1.15f;
constexpr float kPopTime = 0.16f;
constexpr float kSettleTime = 0.12f;
constexpr float kFadeTime = 0.25f;
} // namespace

void ScoreText::ShowScore(int value, const engine::Vector3& position)
{
    transform()->SetPosition(position);
    const std::string shown = Format(value);
    engine::Text* label = scoreText.Get();
    if (label)
    {
        label->SetText(shown);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    if (engine::Text* shadow = shadowText.Get()) shadow->SetText(shown);

    // The label's parent carries the motion, so the shadow moves with it.
    auto* body = label ? dynamic_cast<engine::RectTransform*>(label->transform()->parent()) : nullptr;
    auto* group = GetComponent<engine::CanvasGroup>();
    // The old run ends even when there is no body to move; the text is then updated but not
    // animated.
    if (_sequence.IsActive()) _sequence.Kill();
    if (!body) return;
    engine::TweenManager::Kill(body);
    // Back to the origin, so the rise starts from the position just set, not from where the last
    // one ended.
    body->SetAnchoredPosition({0, 0});
    body->SetLocalScale(engine::Vector3(kStartScale));
    if (group)
    {
        engine::TweenManager::Kill(group);
        // The previous run faded the group to zero.
        group->SetAlpha(1);
    }
    _sequence = engine::Sequence::Create();
    _sequence.SetTarget(this);
    _sequence.Append(engine::Tween::Scale(body, kPeakScale, kPopTime).SetEase(engine::Ease::OutQuad));
    _sequence.Append(engine::Tween::Scale(body, 1.0f, kSettleTime).SetEase(engine::Ease::InOutQuad));
    // The rise spans the full duration, under the pop and settle that end at 0.28 s.
    _sequence.Insert(0, engine::UiTween::AnchorMoveY(body, kRise, kDuration).SetEase(engine::Ease::OutCubic));
    // Placed so that the fade ends exactly with the rise.
    if (group)
        _sequence.Insert(kDuration - kFadeTime,
                         engine::UiTween::Fade(group, 0, kFadeTime).SetEase(engine::Ease::InQuad));
}

void ScoreText::OnDisable()
{
    if (_sequence.IsActive()) _sequence.Kill();
}

void ScoreText::DumpState(nlohmann::json& state) const
{
    state["scoreText"] = scoreText ? scoreText->text() : std::string();
    state["scorePlaying"] = isPlaying();
    if (scoreText) state["scoreColor"] = scoreText->color().ToHtml();
}
} // namespace Tessel::Scripts::Gameplay::FX
