/*
 * Keeps used prefab copies in queues and hands them out again instead of instantiating new ones. A
 * static registry maps each template's name to its pool; GetObject looks there first and, when
 * given a prefab without a pool, makes one under the pool parent. Copies bear their template's
 * name, and Return goes by that name to find the queue, so a copy must not be renamed while in
 * use. With pooling switched off, Get always instantiates and Return destroys.
 */
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Pool
{
namespace
{
// Null both for a name not registered and for a pool that no longer exists, since the registry
// holds weak references.
PoolObject* Registered(const std::string& name)
{
    auto it = PoolObject::pools.find(name);
    return it == PoolObject::pools.end() ? nullptr : it->second.Get();
}

engine::GameObject* FindPoolParent()
{
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    if (engine::GameObject* root = scene->Find(PoolObject::kPoolParentName)) return root;
    engine::GameObject* found = nullptr;
    // The walk goes over every object, so the test on found keeps the first match from being
    // replaced by a later one.
    scene->VisitAll(
        [&](engine::GameObject* go)
        {
            if (!found && go->name() == PoolObject::kPoolParentName) found = go;
        });
    return found;
}
} // namespace

namespace
{
[[maybe_unused]] const bool g_registered =
    engine::GlobalState::Register("pools", [] { PoolObject::pools.clear(); });
}

bool PoolObject::PoolingEnabled()
{
    if (auto* manager = System::GameManager::instance(); manager && manager->GameSettings)
        return manager->GameSettings->enablePool;
    // Used when there is no manager or it has no settings. The asset is kept once loaded; after a
    // failed load pooling counts as off and the next call tries again.
    static std::shared_ptr<Settings::GameSettings> settings;
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("pool settings", [] { settings.reset(); });
    if (!settings) settings = engine::AssetDatabase::Load<Settings::GameSettings>("Settings/GameSettings");
    return settings && settings->enablePool;
}

void PoolObject::Awake()
{
    if (template_) SetTemplate(template_);
}

void PoolObject::OnDestroy()
{
    // A scene change takes every pool with it; pools made afterwards register again.
    pools.clear();
}

void PoolObject::SetTemplate(const engine::Prefab* newTemplate)
{
    if (!newTemplate) return;
    // A later pool for the same name takes over the entry, and copies returned from then on go to
    // it.
    pools[newTemplate->name()] = this;
    template_ = newTemplate;
}

engine::GameObject* PoolObject::Create()
{
    if (!template_)
    {
        engine::Log::Error("PoolObject " + gameObject()->name() + " has no template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*template_, gameObject());
    if (copy) copy->SetName(template_->name()); // the name leads a returned copy back here
    return copy;
}

engine::GameObject* PoolObject::Get()
{
    if (!PoolingEnabled()) return Create();
    auto takeFront = [this]() -> engine::GameObject*
    {
        // Copies destroyed while they were queued are dropped here on the way to the first live
        // one.
        while (!pool.empty())
        {
            engine::GameObject* go = pool.front().Get();
            pool.pop_front();
            if (go && !go->isPendingDestroy()) return go;
        }
        return nullptr;
    };
    // A queued copy that is active again is still in use elsewhere: leave it to its user, and never hand it
    // out a second time (a fresh copy when the queue holds nothing else).
    engine::GameObject* copy = takeFront();
    // With an active A queued before an idle B, A leaves the queue and B is handed out. A is
    // queued again when its user returns it.
    while (copy && copy->activeSelf())
        copy = takeFront();
    if (!copy) copy = Create();
    if (copy) copy->SetActive(true);
    return copy;
}

void PoolObject::Return(engine::GameObject* item)
{
    if (!item) return;
    if (!PoolingEnabled())
    {
        if (!item->isPendingDestroy()) engine::Object::Destroy(item);
        return;
    }
    // Switching off a copy that has AutoReturnToPool runs its OnDisable, which calls Return for
    // the same copy before this call goes on. The inner call queues it, and Enqueue turns the
    // second attempt away.
    item->SetActive(false);
    if (PoolObject* owner = Registered(item->name())) owner->Enqueue(item);
}

void PoolObject::Enqueue(engine::GameObject* copy)
{
    if (!copy || copy->isPendingDestroy()) return;
    // The whole queue is searched, so a copy is held at most once however often it is returned.
    const bool queued =
        std::any_of(pool.begin(), pool.end(),
                    [copy](const engine::WeakRef<engine::GameObject>& ref) { return ref.Get() == copy; });
    if (!queued) pool.emplace_back(copy);
}

engine::GameObject* PoolObject::GetObject(const engine::Prefab& template_)
{
    return GetPool(template_);
}

engine::GameObject* PoolObject::GetObject(const engine::Prefab& template_, const engine::Vector3& position)
{
    engine::GameObject* copy = GetPool(template_);
    // The copy is already active when it is moved, so its OnEnable has run at the old position.
    if (copy) copy->transform()->SetPosition(position);
    return copy;
}

engine::GameObject* PoolObject::GetPool(const engine::Prefab& template_)
{
    // Prefabs are told apart by name alone: two with the same name share the pool of whichever
    // came first.
    if (PoolObject* existing = Registered(template_.name())) return existing->Get();
    engine::GameObject* parent = FindPoolParent();
    if (!parent)
    {
        // The scene should provide it; a run without one still gets its effects.
        engine::Log::Warning(std::string("No ") + kPoolParentName + " object in the scene; creating one");
        parent = engine::GameObject::Create(kPoolParentName);
    }
    PoolObject* created = nullptr;
    {
        engine::ConstructionScope scope;
        // Copies are created as children of the pool, so under a UI parent the pool gets a
        // RectTransform too.
        const bool ui = engine::RectTransform::Of(parent) != nullptr;
        engine::GameObject* go =
            ui ? engine::GameObject::CreateWith<engine::RectTransform>(template_.name(), parent)
               : engine::GameObject::Create(template_.name(), parent);
        created = go->AddComponent<PoolObject>();
        // Only the address is kept, so the prefab must outlive the pool.
        created->template_ = &template_;
        go->transform()->SetLocalScale({1, 1, 1});
    }
    // Registers the pool whether or not Awake has done so; a second registration just writes the
    // same entry.
    created->SetTemplate(&template_);
    return created->Get();
}

engine::GameObject* PoolObject::GetObject(std::string_view templateName)
{
    // A name alone gives no prefab to build a pool from, so an unknown one is an error here.
    if (PoolObject* existing = Registered(std::string(templateName))) return existing->Get();
    engine::Log::Error("Pool with name " + std::string(templateName) + " not found");
    return nullptr;
}

void PoolObject::DumpState(nlohmann::json& state) const
{
    state["template"] = template_ ? template_->name() : std::string();
    // Includes copies destroyed while queued, until Get drops them.
    state["queued"] = pool.size();
}
} // namespace Tessel::Scripts::Gameplay::Pool
