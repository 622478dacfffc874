/*
 * Switches a pin between locked, unlocked and current by toggling its three child objects,
 * recolouring its number and tweening its scale. A caller settles the lock first with Lock or
 * UnLock and then calls SetCurrent, which ignores a locked pin. Lock and SetCurrent kill running
 * tweens before they reset the scale, as a live tween would write over the reset. The tweens use
 * unscaled time, so they don't depend on the game's time scale.
 */
#include "Scripts/Map/ScrollableMap/LevelPin.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Map::ScrollableMap
{
using engine::Ease;
using engine::Tween;

namespace
{
void Show(const engine::WeakRef<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}
} // namespace

void LevelPin::Awake()
{
    Show(lockObj, false);
    Show(openedObj, false);
    Show(currentObj, false);
    SetLabelColor(normalTextColor);
}

void LevelPin::SetNumber(int newNumber)
{
    number = newNumber;
    if (engine::Text* label = numberLabel.Get()) label->SetText(std::to_string(number));
}

void LevelPin::SetLabelColor(const engine::Color& color)
{
    if (engine::Text* label = numberLabel.Get()) label->SetColor(color);
}

void LevelPin::StopTweens()
{
    // The pulse targets the ring's own transform, so killing the pin's tweens alone would leave it
    // running.
    engine::TweenManager::Kill(transform());
    if (engine::GameObject* current = currentObj.Get()) engine::TweenManager::Kill(current->transform());
}

void LevelPin::Lock()
{
    const engine::GameObject* shownLock = lockObj.Get();
    // The flag alone isn't enough: `isLocked` can be set while Awake has hidden the lock, and the
    // lock must still pop in then.
    const bool wasLocked = isLocked && shownLock && shownLock->activeSelf();
    isLocked = true;
    _current = false;
    StopTweens();
    transform()->SetLocalScale({1, 1, 1});
    Show(lockObj, true);
    Show(openedObj, false);
    Show(currentObj, false);
    SetLabelColor(normalTextColor);
    // The lock pops in when it appears, not again on every opening of the map.
    if (engine::GameObject* lock = lockObj.Get(); lock && !wasLocked)
    {
        lock->transform()->SetLocalScale({0, 0, 0});
        Tween::Scale(lock->transform(), 1.0f, punchScaleDuration).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void LevelPin::UnLock()
{
    const bool wasLocked = isLocked;
    isLocked = false;
    Show(lockObj, false);
    Show(openedObj, true);
    SetLabelColor(normalTextColor);
    // Refreshing a pin that was already open doesn't punch it.
    if (wasLocked) Punch();
}

void LevelPin::Punch()
{
    transform()->SetLocalScale({1, 1, 1});
    Tween::PunchScale(transform(), {punchScaleStrength, punchScaleStrength, punchScaleStrength},
                      punchScaleDuration, punchScaleVibrato, 1.0f)
        .SetEase(Ease::OutElastic)
        .SetUnscaledTime();
}

void LevelPin::SetCurrent(bool isCurrent)
{
    if (isLocked) return;
    _current = isCurrent;
    Show(currentObj, isCurrent);
    SetLabelColor(isCurrent ? currentTextColor : normalTextColor);
    StopTweens();
    transform()->SetLocalScale({1, 1, 1});
    if (!isCurrent) return;
    // The callback runs after the delay and the punch, so it holds the pin weakly and checks again
    // that the pin is still current.
    engine::WeakRef<LevelPin> self(this);
    Tween::PunchScale(transform(), {punchScaleStrength, punchScaleStrength, punchScaleStrength},
                      punchScaleDuration, punchScaleVibrato, 1.0f)
        .SetEase(Ease::OutElastic)
        .SetDelay(0.5f)
        .SetUnscaledTime()
        .OnComplete(
            [self]
            {
                LevelPin* pin = self.Get();
                engine::GameObject* ring = pin ? pin->currentObj.Get() : nullptr;
                if (!ring || !pin->_current) return;
                // StopTweens can leave the ring at some scale in mid-pulse. Starting from 1 keeps
                // each pulse between 1 and `currentPulseScale`.
                ring->transform()->SetLocalScale({1, 1, 1});
                Tween::Scale(ring->transform(), pin->currentPulseScale, pin->currentPulseDuration)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetUnscaledTime();
            });
}

void LevelPin::MouseDown()
{
    if (isLocked) return;
    if (ScrollableMapManager* manager = ScrollableMapManager::instance()) manager->OpenLevel(number);
}

void LevelPin::DumpState(nlohmann::json& state) const
{
    state["number"] = number;
    // The lock is tested first, so a locked pin reports "locked" whatever `_current` holds.
    state["pinState"] = isLocked ? "locked" : (_current ? "current" : "unlocked");
}
} // namespace Tessel::Scripts::Map::ScrollableMap
