/*
 * Restarts the ring's animation on every enable, clearing tweens left from an earlier run before
 * resetting scale and alpha.
 */
#include "Scripts/Gameplay/ShapeAppearEffect.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace Tessel::Scripts::Gameplay
{
void ShapeAppearEffect::OnEnable()
{
    engine::Image* image = ring.Get();
    if (!image) return;
    engine::Transform* t = image->transform();
    engine::TweenManager::Kill(t);
    engine::TweenManager::Kill(image);
    t->SetLocalScale(engine::Vector3(kStartScale));
    image->SetAlpha(kStartAlpha);
    engine::Tween::Scale(t, kEndScale, kDuration).SetEase(engine::Ease::OutCubic);
    // The image is passed as the tween's target, which ties the fade to the Kill(image) call above
    // when the effect is enabled again.
    engine::Tween::To<float>([image] { return image->color().a; }, [image](float a) { image->SetAlpha(a); },
                             0.0f, kDuration, image)
        .SetEase(engine::Ease::OutQuad);
}
} // namespace Tessel::Scripts::Gameplay
