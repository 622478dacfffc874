/*
 * Starts up to four tweens on the object's RectTransform when it is enabled and kills them when it
 * is disabled. The channels share that one rect as their target, so a single Kill ends them
 * together.
 */
#include "Scripts/GUI/AnimateTransform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI
{
void AnimateTransform::OnEnable()
{
    uiRect.Reset(engine::RectTransform::Of(this));
    engine::RectTransform* rect = uiRect.Get();
    if (!rect) return;
    const TweenAnimationParameters* channels[] = {&position, &rotation, &scale, &sizeDelta};
    for (const TweenAnimationParameters* channel : channels)
    {
        if (!channel->HasTarget()) continue;
        // The start value is applied first, so a re-enabled object does not continue from where
        // its last tween stopped.
        channel->ApplyStart(rect);
        channel->Animate(rect);
    }
}

void AnimateTransform::OnDisable()
{
    if (engine::RectTransform* rect = uiRect.Get()) engine::TweenManager::Kill(rect);
}

void AnimateTransform::DumpState(nlohmann::json& state) const
{
    state["tweening"] = uiRect.Get() && engine::TweenManager::IsTweening(uiRect.Get());
}
} // namespace Tessel::Scripts::GUI
