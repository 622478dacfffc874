/*
 * Builds one item pool per template name from four callbacks, which create, hand out, take back
 * and destroy a copy. The pools hold weak references, so each callback checks that its item still
 * exists before touching it.
 */
#include "Scripts/Gameplay/Pool/CustomItemPools.h"
#include "Scripts/Gameplay/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace Tessel::Scripts::Gameplay::Pool
{
CustomItemPools::ItemPool& CustomItemPools::GetOrCreatePool(const std::string& customItemTemplate)
{
    // Indexing adds an empty slot for a new name. The reference stays valid in a std::map, so the
    // pool can be stored through it at the end.
    auto& slot = _pools[customItemTemplate];
    if (slot) return *slot;
    // The name is captured by value because the pool keeps this callback long after the parameter
    // is gone.
    auto create = [name = customItemTemplate]() -> engine::WeakRef<Item>
    {
        const engine::Prefab* prefab = engine::Prefab::Find(name);
        if (!prefab)
        {
            engine::Log::Error("Custom item template not found: " + name);
            return {};
        }
        engine::GameObject* copy = engine::Instantiate(*prefab);
        // The Item may sit on a child of the copy, even an inactive one. With none found the
        // reference is empty, and the callbacks below skip it.
        return engine::WeakRef<Item>(copy ? copy->GetComponentInChildren<Item>(true) : nullptr);
    };
    auto onGet = [](engine::WeakRef<Item>& item)
    {
        if (Item* i = item.Get()) i->gameObject()->SetActive(true);
    };
    auto onRelease = [](engine::WeakRef<Item>& item)
    {
        if (Item* i = item.Get())
        {
            // Back from a cleared line it would still carry the line's bonus and its shrink.
            i->ClearBonus();
            i->transform()->SetLocalScale({1, 1, 1});
            i->gameObject()->SetActive(false);
            i->gameObject()->SetParent(nullptr, false);
        }
    };
    auto onDestroy = [](engine::WeakRef<Item>& item)
    {
        if (Item* i = item.Get()) engine::Object::Destroy(i->gameObject());
    };
    slot = std::make_unique<ItemPool>(create, onGet, onRelease, onDestroy, true, kDefaultCapacity, kMaxSize);
    return *slot;
}
} // namespace Tessel::Scripts::Gameplay::Pool
