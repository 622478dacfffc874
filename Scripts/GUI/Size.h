#pragma once
#include "Scripts/GUI/TweenAnimationParameters.h"

namespace Tessel::Scripts::GUI
{
// Resizes the rectangle to (targetValue.x, targetValue.y).
class Size : public TweenAnimationParameters
{
public:
    void ApplyStart(engine::RectTransform* uiRect) const override;
    engine::Tween GetTween(engine::RectTransform* uiRect) const override;
};
} // namespace Tessel::Scripts::GUI
