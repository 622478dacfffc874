#pragma once
#include "Scripts/GUI/TweenAnimationParameters.h"

namespace Tessel::Scripts::GUI
{
// Moves the rectangle's anchored position (x, y); start and target are both anchored positions, so a
// rectangle anchored anywhere moves where the numbers say.
class Move : public TweenAnimationParameters
{
public:
    void ApplyStart(engine::RectTransform* uiRect) const override;
    engine::Tween GetTween(engine::RectTransform* uiRect) const override;
};
} // namespace Tessel::Scripts::GUI
