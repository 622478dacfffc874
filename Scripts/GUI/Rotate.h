#pragma once
#include "Scripts/GUI/TweenAnimationParameters.h"

namespace Tessel::Scripts::GUI
{
// Turns the rectangle to targetValue's Euler degrees, the shortest way.
class Rotate : public TweenAnimationParameters
{
public:
    void ApplyStart(engine::RectTransform* uiRect) const override;
    engine::Tween GetTween(engine::RectTransform* uiRect) const override;
};
} // namespace Tessel::Scripts::GUI
