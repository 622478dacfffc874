#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine
{
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for UI objects; each tween's target is the object it changes (Kill by that object).
class UiTween
{
public:
    static Tween AnchorMove(RectTransform* rect, Vector2 anchoredPosition, float duration);
    static Tween AnchorMoveX(RectTransform* rect, float x, float duration);
    static Tween AnchorMoveY(RectTransform* rect, float y, float duration);
    static Tween Size(RectTransform* rect, Vector2 sizeDelta, float duration);
    // Punch and shake of the anchored position.
    static Tween PunchAnchor(RectTransform* rect, Vector2 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
    static Tween ShakeAnchor(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween ColorTo(Graphic* graphic, Color color, float duration);
    static Tween Fill(Image* image, float fillAmount, float duration);
};
} // namespace engine
