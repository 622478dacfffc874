/*
 * Fills the queue with inactive copies on Awake, after the base class has registered the template,
 * so a copy that returns itself finds this pool by name.
 */
#include "Scripts/Gameplay/Pool/InitialAmountPool.h"
#include "engine/core/GameObject.h"

namespace Tessel::Scripts::Gameplay::Pool
{
void InitialAmountPool::Awake()
{
    PoolObject::Awake();
    for (int i = 0; i < initialCapacity; ++i)
        if (engine::GameObject* copy = Create())
        {
            copy->SetActive(false); // a self-returning copy queues itself here
            Enqueue(copy);
        }
}
} // namespace Tessel::Scripts::Gameplay::Pool
