/*
 * Carries a cleared bonus from its cell to the target display. The caller fills the icon, sets
 * targetPos and OnFinish, then calls MoveTo, which starts a hop-and-fly tween whose end leads to
 * Finish. The _flying flag ties these together: it is true only between MoveTo and a landing or
 * Stop, and Finish does nothing without it.
 */
#include "Scripts/Gameplay/FX/BonusAnimation.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
void BonusAnimation::Awake()
{
    if (!bonusItem) bonusItem.Reset(GetComponent<Bonus>());
}

void BonusAnimation::OnEnable()
{
    // Undoes the flight scale that MoveTo leaves on the object, so a reused copy starts at normal
    // size.
    transform()->SetLocalScale({1, 1, 1});
}

void BonusAnimation::Fill(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonus)
{
    if (Bonus* icon = bonusItem.Get()) icon->FillIcon(bonus);
}

void BonusAnimation::MoveTo()
{
    engine::Transform* t = transform();
    t->SetLocalScale({kFlightScale, kFlightScale, kFlightScale});
    const engine::Vector3 position = t->position();
    originPos = position;
    engine::Vector2 away{position.x - targetPos.x, position.y - targetPos.y};
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    // From (3, 4) with the target at (0, 0), the direction is (0.6, 0.8) and the hop ends at
    // (3.18, 4.24). On top of the target there is no direction, so the hop stays in place.
    away = length < 0.00001f ? engine::Vector2{} : engine::Vector2{away.x / length, away.y / length};
    const engine::Vector3 hop{position.x + kHopDistance * away.x, position.y + kHopDistance * away.y,
                              position.z};
    _flying = true;
    // The tween may outlive this component, so its callback holds a weak reference.
    const engine::WeakRef<BonusAnimation> self(this);
    engine::Sequence::Create()
        .Append(engine::Tween::Move(t, hop, kHopSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Move(t, {targetPos.x, targetPos.y, position.z}, kFlySeconds)
                    .SetEase(engine::Ease::Linear))
        .OnComplete(
            [self]
            {
                if (BonusAnimation* bonus = self.Get()) bonus->Finish();
            });
}

void BonusAnimation::Finish()
{
    if (!_flying) return; // stopped, or landed already
    _flying = false;
    if (sparkleTemplate) Pool::PoolObject::GetObject(*sparkleTemplate, transform()->position());
    const Bonus* icon = bonusItem.Get();
    if (OnFinish) OnFinish(icon ? icon->bonusItemTemplate : nullptr);
}

void BonusAnimation::Stop()
{
    // Cleared before the tween is killed, so a late completion finds nothing to land.
    _flying = false;
    OnFinish = nullptr;
    engine::TweenManager::Kill(transform());
}

void BonusAnimation::DumpState(nlohmann::json& state) const
{
    state["flying"] = _flying;
    state["targetPos"] = {targetPos.x, targetPos.y};
}
} // namespace Tessel::Scripts::Gameplay::FX
