#pragma once
#include "Scripts/GUI/TweenAnimationParameters.h"

namespace Tessel::Scripts::GUI
{
// Scales the rectangle to targetValue.
class Scale : public TweenAnimationParameters
{
public:
    void ApplyStart(engine::RectTransform* uiRect) const override;
    engine::Tween GetTween(engine::RectTransform* uiRect) const override;
};
} // namespace Tessel::Scripts::GUI
