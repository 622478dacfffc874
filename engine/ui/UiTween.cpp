/*
 * Builds tweens for UI objects by pairing a getter lambda with a setter lambda and passing both to
 * Tween, along with the goal, the duration and the object as target. Nothing is kept here: the
 * returned Tween is the caller's only handle from these calls. The lambdas capture the bare
 * pointer and use it without a null check, so the object must be valid whenever the tween reads or
 * writes it.
 */
#include "engine/ui/UiTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
Tween UiTween::AnchorMove(RectTransform* r, Vector2 p, float duration)
{
    return Tween::To<Vector2>([r] { return r->anchoredPosition(); },
                              [r](Vector2 v) { r->SetAnchoredPosition(v); }, p, duration, r);
}

Tween UiTween::AnchorMoveX(RectTransform* r, float x, float duration)
{
    return Tween::To<float>([r] { return r->anchoredPosition().x; },
                            [r](float v) {
                                // y is read again at each write, so a change made to y meanwhile
                                // survives. With the rect at (10, 50), a step to 20 writes (20,
                                // 50), or (20, 60) if y has become 60.
                                r->SetAnchoredPosition({v, r->anchoredPosition().y});
                            },
                            x, duration, r);
}

Tween UiTween::AnchorMoveY(RectTransform* r, float y, float duration)
{
    return Tween::To<float>([r] { return r->anchoredPosition().y; },
                            [r](float v) {
                                // The mirror of AnchorMoveX: x is read at each write, so the two
                                // can run on one rect together.
                                r->SetAnchoredPosition({r->anchoredPosition().x, v});
                            },
                            y, duration, r);
}

Tween UiTween::Size(RectTransform* r, Vector2 size, float duration)
{
    return Tween::To<Vector2>([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, size,
                              duration, r);
}

Tween UiTween::PunchAnchor(RectTransform* r, Vector2 punch, float duration, int vibrato, float elasticity)
{
    return Tween::Punch([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                        punch, duration, vibrato, elasticity, r);
}

Tween UiTween::ShakeAnchor(RectTransform* r, float duration, Vector2 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut)
{
    // The randomness mode is fixed to Full here; callers choose only its amount.
    return Tween::Shake([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
                        duration, strength, vibrato, randomness, snapping, fadeOut, ShakeRandomness::Full, r);
}

Tween UiTween::Fade(CanvasGroup* g, float alpha, float duration)
{
    return Tween::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, g);
}

Tween UiTween::Fade(Graphic* g, float alpha, float duration)
{
    return Tween::To<float>([g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); }, alpha, duration,
                            g);
}

Tween UiTween::ColorTo(Graphic* g, Color color, float duration)
{
    // The whole colour is written, alpha included, so this and a Fade on the same graphic would
    // both write its alpha.
    return Tween::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, color, duration, g);
}

Tween UiTween::Fill(Image* image, float fillAmount, float duration)
{
    return Tween::To<float>([image] { return image->fillAmount(); },
                            [image](float f) { image->SetFillAmount(f); }, fillAmount, duration, image);
}
} // namespace engine
