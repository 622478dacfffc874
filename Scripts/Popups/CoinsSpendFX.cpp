/*
 * Plays once on start: every child gets its own move and shrink tween while the group fades, and a
 * delayed call of the same length then destroys the whole object.
 */
#include "Scripts/Popups/CoinsSpendFX.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/DelayedCall.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
void CoinsSpendFX::Start()
{
    engine::Transform* t = transform();
    const int count = t->childCount();
    for (int i = 0; i < count; ++i)
    {
        // Three coins leave at 36, 90 and 144 degrees; a lone coin takes the middle, straight up,
        // which also avoids dividing by zero.
        engine::Transform* coin = t->GetChild(i);
        // Fanned evenly over the upper half, each a little further than its neighbour.
        const float angle = 3.14159265f * (0.2f + 0.6f * (count > 1 ? float(i) / float(count - 1) : 0.5f));
        // The reach cycles through 128, 144 and 160 units.
        const float reach = kRise * (0.8f + 0.1f * float(i % 3));
        engine::Tween::LocalMove(coin,
                                 coin->localPosition() +
                                     engine::Vector3{std::cos(angle) * reach, std::sin(angle) * reach, 0},
                                 kSeconds)
            .SetEase(engine::Ease::OutQuad);
        engine::Tween::Scale(coin, 0.5f, kSeconds).SetEase(engine::Ease::InQuad);
    }
    if (auto* group = GetComponent<engine::CanvasGroup>())
        engine::UiTween::Fade(group, 0, kSeconds).SetEase(engine::Ease::InQuad);
    // The object may be destroyed earlier, for instance along with its parent, so the delayed call
    // checks for it first.
    const engine::WeakRef<engine::GameObject> self(gameObject());
    engine::DelayedCall::Run(kSeconds,
                             [self]
                             {
                                 if (engine::GameObject* go = self.Get()) engine::Object::Destroy(go);
                             });
}

void CoinsSpendFX::DumpState(nlohmann::json& state) const
{
    state["coinsSpendFx"] = true;
}
} // namespace Tessel::Scripts::Popups
