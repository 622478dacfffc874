#pragma once
#include "engine/core/WeakRef.h"
#include "engine/pool/ObjectPool.h"
#include <map>
#include <memory>
#include <string>

namespace Tessel::Scripts::Gameplay
{
class Item;
}

namespace Tessel::Scripts::Gameplay::Pool
{
// Custom item template name -> the pool of its copies, created on first use and kept for the run. A pool
// hands items out active and takes them back clean (no bonus, full size, inactive, off their holder), so a
// rebuilt grid or a retired piece never takes an idle item down with it. Cells and pieces keep one set each.
class CustomItemPools
{
public:
    using ItemPool = engine::ObjectPool<engine::WeakRef<Item>>;
    static constexpr int kDefaultCapacity = 10;
    static constexpr int kMaxSize = 10000;

    ItemPool& GetOrCreatePool(const std::string& customItemTemplate);
    bool Has(const std::string& customItemTemplate) const { return _pools.contains(customItemTemplate); }
    void Clear() { _pools.clear(); }

private:
    std::map<std::string, std::unique_ptr<ItemPool>> _pools;
};
} // namespace Tessel::Scripts::Gameplay::Pool
