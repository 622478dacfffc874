/*
 * Supplies the rotation channel: ApplyStart sets startValue's angles at once, and GetTween builds
 * the turn that Animate then eases, delays and loops.
 */
#include "Scripts/GUI/Rotate.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::GUI
{
void Rotate::ApplyStart(engine::RectTransform* uiRect) const
{
    uiRect->SetLocalEulerAngles(startValue);
}

engine::Tween Rotate::GetTween(engine::RectTransform* uiRect) const
{
    return engine::Tween::LocalRotate(uiRect, targetValue, duration, engine::RotateMode::Shortest);
}
} // namespace Tessel::Scripts::GUI
