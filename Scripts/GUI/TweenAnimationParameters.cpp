#include "Scripts/GUI/TweenAnimationParameters.h"
#include <glm/geometric.hpp>

namespace Tessel::Scripts::GUI
{
bool TweenAnimationParameters::HasTarget() const
{
    // Compares the squared length, so targets shorter than about 0.00001 count as zero; (0.001, 0,
    // 0) gives 0.000001 and is animated.
    return glm::dot(targetValue, targetValue) >= 1e-10f;
}

engine::Tween TweenAnimationParameters::Animate(engine::RectTransform* uiRect) const
{
    engine::Tween tween = GetTween(uiRect);
    tween.SetEase(easeType).SetDelay(delay).SetLoops(loop ? -1 : 1, loopType);
    return tween;
}
} // namespace Tessel::Scripts::GUI
