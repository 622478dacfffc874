/*
 * Restarts the burst on every activation: scale and alpha are set back first, because a reused
 * copy still has the swollen, faded values its last run ended on.
 */
#include "Scripts/Gameplay/FX/BonusSparkle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"

namespace Tessel::Scripts::Gameplay::FX
{
void BonusSparkle::OnEnable()
{
    transform()->SetLocalScale({0.4f, 0.4f, 1});
    engine::Tween::Scale(transform(), 1.6f, kSeconds).SetEase(engine::Ease::OutQuad);
    if (engine::Image* star = image.Get())
    {
        star->SetAlpha(1);
        engine::UiTween::Fade(star, 0, kSeconds).SetEase(engine::Ease::InQuad);
    }
}
} // namespace Tessel::Scripts::Gameplay::FX
