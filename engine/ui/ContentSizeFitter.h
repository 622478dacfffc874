#pragma once
#include "engine/core/Component.h"

namespace engine
{
// Sizes its own rectangle to the min or preferred size of its content (a layout group or text on the object).
class ContentSizeFitter : public Component
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};
} // namespace engine
