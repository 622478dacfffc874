#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::GUI
{
// One channel of a declarative UI motion: from startValue to targetValue over duration, after delay, with an
// easing curve, once or looping forever.
class TweenAnimationParameters
{
public:
    virtual ~TweenAnimationParameters() = default;

    engine::Vector3 startValue{0, 0, 0};
    engine::Vector3 targetValue{0, 0, 0};
    float duration = 1;
    float delay = 0;
    engine::Ease easeType = engine::Ease::Linear;
    bool loop = false;
    engine::LoopType loopType = engine::LoopType::Restart;

    // A zero target means "this channel is not animated".
    bool HasTarget() const;
    // Puts the rectangle at the start value.
    virtual void ApplyStart(engine::RectTransform* uiRect) const = 0;
    virtual engine::Tween GetTween(engine::RectTransform* uiRect) const = 0;
    // GetTween with this channel's easing, delay and loops.
    engine::Tween Animate(engine::RectTransform* uiRect) const;
};
} // namespace Tessel::Scripts::GUI
