/*
 * Sends a copy back by deactivating it: the timer and ReturnToPool only switch the object off, and
 * OnDisable does the actual return.
 */
#include "Scripts/Gameplay/Pool/AutoReturnToPool.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/DelayedCall.h"

namespace Tessel::Scripts::Gameplay::Pool
{
void AutoReturnToPool::OnEnable()
{
    if (timeToReturn <= 0) return;
    // The call may come due after the component is gone; the weak reference then yields null.
    engine::WeakRef<AutoReturnToPool> self(this);
    _pending = engine::DelayedCall::Run(
        timeToReturn,
        [self]
        {
            if (AutoReturnToPool* a = self.Get()) a->ReturnToPool();
        },
        this);
}

void AutoReturnToPool::ReturnToPool()
{
    gameObject()->SetActive(false);
}

void AutoReturnToPool::OnDisable()
{
    // Without this, a copy returned early and handed out again would be cut short by its old
    // timer.
    if (_pending) engine::DelayedCall::Kill(_pending);
    _pending = 0;
    if (!gameObject()->isPendingDestroy()) PoolObject::Return(gameObject());
}
} // namespace Tessel::Scripts::Gameplay::Pool
