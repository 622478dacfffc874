/*
 * Keeps templates by name and turns them into live objects. Instantiate runs the factory inside a
 * ConstructionScope, so the copy is complete and named before its hooks run.
 */
#include "engine/core/Prefab.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <map>
#include <memory>

namespace engine
{
namespace
{
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry()
{
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> registry;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("prefabs", [] { registry.clear(); });
    return registry;
}
} // namespace

GameObject* Prefab::Build(GameObject* parent) const
{
    if (!_factory) return nullptr;
    return _factory(parent);
}

const Prefab* Prefab::Register(Prefab prefab)
{
    // The key is copied here, before the move below. Registering a name again frees the earlier
    // template, and pointers to it with it.
    auto& slot = Registry()[prefab.name()];
    slot = std::make_unique<Prefab>(std::move(prefab));
    return slot.get();
}

const Prefab* Prefab::Find(std::string_view name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

void Prefab::UnregisterAll()
{
    Registry().clear();
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent)
{
    if (!prefab.valid())
    {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    GameObject* copy = nullptr;
    {
        // The inner block closes the scope before the return, so the caller gets an awake copy
        // unless an outer scope is open.
        ConstructionScope scope;
        copy = prefab.Build(parent);
        // A template's name may be a path ("Popups/Failed"); the copy takes its last part, so a path of
        // object names still finds it.
        const std::string& name = prefab.name();
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        if (copy) copy->SetName(name.substr(name.find_last_of('/') + 1) + "(Clone)");
    }
    return copy;
}
} // namespace engine
