/*
 * Supplies the size channel, setting or tweening the size delta from the x and y of its values; z
 * is ignored.
 */
#include "Scripts/GUI/Size.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace Tessel::Scripts::GUI
{
void Size::ApplyStart(engine::RectTransform* uiRect) const
{
    uiRect->SetSizeDelta({startValue.x, startValue.y});
}

engine::Tween Size::GetTween(engine::RectTransform* uiRect) const
{
    return engine::UiTween::Size(uiRect, {targetValue.x, targetValue.y}, duration);
}
} // namespace Tessel::Scripts::GUI
