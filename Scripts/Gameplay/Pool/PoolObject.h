#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Gameplay::Pool
{
// One pool of copies of an object template, found by the template's name through a process-wide registry.
// With the settings' `enablePool` off, Get always creates and Return always destroys.
class PoolObject : public engine::Component
{
public:
    // Template name -> pool. Emptied whenever any pool is destroyed.
    static inline std::map<std::string, engine::WeakRef<PoolObject>> pools;
    // The parent of pools created on demand.
    static constexpr const char* kPoolParentName = "FXPool";

    const engine::Prefab* template_ = nullptr;
    // Copies waiting to be reused (inactive).
    std::deque<engine::WeakRef<engine::GameObject>> pool;

    // Registers this pool under the template's name (replacing any pool there) and makes it the template.
    void SetTemplate(const engine::Prefab* newTemplate);
    // A new copy under this pool's object, named exactly as the template.
    engine::GameObject* Create();
    // A copy ready for use, active.
    engine::GameObject* Get();

    static void Return(engine::GameObject* item);
    static engine::GameObject* GetObject(const engine::Prefab& template_);
    static engine::GameObject* GetObject(const engine::Prefab& template_, const engine::Vector3& position);
    static engine::GameObject* GetPool(const engine::Prefab& template_);
    // From the pool registered under the name, or none with an error.
    static engine::GameObject* GetObject(std::string_view templateName);

    // The settings' enablePool: the game manager's settings, else the settings asset.
    static bool PoolingEnabled();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Appends an inactive copy to the queue unless it is already waiting there.
    void Enqueue(engine::GameObject* copy);
};
} // namespace Tessel::Scripts::Gameplay::Pool
