/*
 * Slides a UI rectangle in two steps: ApplyStart snaps it to the start, then GetTween builds the
 * tween to the target.
 */
#include "Scripts/GUI/Move.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace Tessel::Scripts::GUI
{
void Move::ApplyStart(engine::RectTransform* uiRect) const
{
    uiRect->SetAnchoredPosition({startValue.x, startValue.y});
}

engine::Tween Move::GetTween(engine::RectTransform* uiRect) const
{
    return engine::UiTween::AnchorMove(uiRect, {targetValue.x, targetValue.y}, duration);
}
} // namespace Tessel::Scripts::GUI
