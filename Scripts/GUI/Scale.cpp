/*
 * Supplies the scale channel: ApplyStart sets startValue at once, and GetTween builds the bare
 * tween that Animate finishes.
 */
#include "Scripts/GUI/Scale.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::GUI
{
void Scale::ApplyStart(engine::RectTransform* uiRect) const
{
    uiRect->SetLocalScale(startValue);
}

engine::Tween Scale::GetTween(engine::RectTransform* uiRect) const
{
    return engine::Tween::Scale(uiRect, targetValue, duration);
}
} // namespace Tessel::Scripts::GUI
