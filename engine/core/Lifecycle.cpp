/*
 * Compares the hooks a component has already received with its present state and calls only those
 * that close the gap. Sync settles one component, SyncTree a whole subtree from the parent down,
 * and Finish ends a component. A depth counter holds both sync calls back while a
 * ConstructionScope is open; the close that brings it to zero syncs the objects the scene recorded
 * meanwhile.
 */
#include "engine/core/Lifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

namespace engine
{
namespace
{
int g_constructionDepth = 0;
}

bool Lifecycle::Constructing()
{
    return g_constructionDepth > 0;
}

void Lifecycle::Sync(Component& c)
{
    if (Constructing() || c.IsDestroyed() || !c._gameObject || c._gameObject->IsDestroyed()) return;
    // Awake may destroy c, so this reference decides whether c may still be touched afterwards.
    const WeakRef<Component> self(&c);
    if (c._gameObject->activeInHierarchy() && !c._awoken)
    {
        // Set before the call, so a Sync reached from inside Awake does not wake it twice.
        c._awoken = true;
        if (c._gameObject->_scene) c._gameObject->_scene->NoteStructureChanged();
        c.Awake();
        if (!self) return;
    }
    // Worked out after Awake, which may have disabled the component or its object.
    const bool want = c._awoken && c._enabled && c._gameObject->activeInHierarchy();
    if (want && !c._enableCalled)
    {
        c._enableCalled = true;
        c.OnEnable();
    }
    else if (!want && c._enableCalled)
    {
        c._enableCalled = false;
        c.OnDisable();
    }
}

void Lifecycle::SyncTree(GameObject& root)
{
    if (Constructing() || root.IsDestroyed()) return;
    // Hooks may add, remove or reparent anything: walk snapshots, re-checking as we go.
    const WeakRef<GameObject> self(&root);
    std::vector<WeakRef<Component>> comps;
    comps.reserve(root._components.size());
    for (auto& c : root._components)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (Component* p = c.Get(); p && p->_gameObject == &root) Sync(*p);
    if (!self) return;
    std::vector<WeakRef<GameObject>> kids;
    kids.reserve(root._children.size());
    for (auto& k : root._children)
        kids.emplace_back(k.get());
    for (auto& k : kids)
        if (GameObject* g = k.Get(); g && g->_parent == &root) SyncTree(*g);
}

void Lifecycle::Finish(Component& c)
{
    if (c.IsDestroyed()) return;
    if (c._enableCalled)
    {
        c._enableCalled = false;
        c.OnDisable();
    }
    if (c._awoken) c.OnDestroy();
    // Marked only after the hooks, so IsDestroyed() is still false inside them.
    c.MarkDead();
    if (c._gameObject && c._gameObject->_scene) c._gameObject->_scene->NoteStructureChanged();
}

void Lifecycle::BeginConstruction()
{
    ++g_constructionDepth;
}

void Lifecycle::EndConstruction()
{
    // Nested scopes: going from 2 to 1 returns here, and only 1 to 0 syncs.
    if (--g_constructionDepth > 0) return;
    for (const WeakRef<GameObject>& g : Scene::TakeCreated())
        if (GameObject* go = g.Get()) SyncTree(*go);
}

ConstructionScope::ConstructionScope()
{
    Lifecycle::BeginConstruction();
}
ConstructionScope::~ConstructionScope()
{
    Lifecycle::EndConstruction();
}
} // namespace engine
