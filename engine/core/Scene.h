#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class Component;

// The one scene: its root objects in order, the per-frame hook passes and deferred destruction.
class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active();
    static void SetActive(Scene* scene);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // A root by name, or an object by "Root/child/..." path.
    GameObject* Find(std::string_view path) const;
    // Calls `visit` on every object in hierarchy order.
    void VisitAll(const std::function<void(GameObject*)>& visit) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& r : _roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& r : _roots)
        {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // The frame's hook passes (the frame loop calls these in order).
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    // Destroys every object at once (hooks run). The scene stays usable. Refused, with an error, from inside
    // a hook pass or another Clear: the pass still walks the objects it would free.
    void Clear();
    bool InPass() const { return _passDepth > 0; }

    // Bookkeeping used by Object, GameObject and Lifecycle.
    static void EnqueueDestroy(Object* object);
    static void ScheduleDestroy(Object* object, float delay);
    static void NoteCreated(GameObject* go);
    static std::vector<WeakRef<GameObject>> TakeCreated();
    // Keeps what was destroyed at once until the frame ends, so pointers held by a running pass stay valid.
    static void Retire(std::unique_ptr<GameObject> go);
    static void Retire(std::unique_ptr<Component> c);
    // Something that decides which hooks a pass calls changed: an object made, destroyed, (de)activated or
    // moved in the hierarchy, a component added, removed, woken, enabled or disabled.
    void NoteStructureChanged() { ++_structure; }
    uint64_t structure() const { return _structure; }

private:
    friend class GameObject;
    // The enabled, awake components of active objects in hierarchy order, into `out` (reused between frames).
    void CollectActive(std::vector<Component*>& out) const;
    static void CollectActive(const GameObject& go, std::vector<Component*>& out);
    const std::vector<Component*>& ActiveComponents() const;
    // The active components whose class has the hook `bit`, into `out`; `slot` indexes its cached list.
    void CollectHook(uint8_t bit, size_t slot, std::vector<Component*>& out) const;
    // Calls one per-frame hook on the pass's components.
    template <class Call> void RunHook(uint8_t bit, size_t slot, Call call);

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<WeakRef<Object>> _pendingDestroy;
    struct Timed
    {
        WeakRef<Object> target;
        double at;
    };
    std::vector<Timed> _timedDestroy;
    std::vector<WeakRef<GameObject>> _created;
    std::vector<std::unique_ptr<GameObject>> _retired;
    std::vector<std::unique_ptr<Component>> _retiredComponents;
    mutable std::vector<Component*> _pass; // the running hook pass
    // The active components as of `_activeStructure`: an unchanged scene is not walked again.
    mutable std::vector<Component*> _active;
    mutable uint64_t _activeStructure = 0;
    // Per hook, the active components whose class has it, as of `structure` (0: make again).
    struct HookList
    {
        std::vector<Component*> components;
        uint64_t structure = 0;
    };
    mutable HookList _hookLists[3];
    // Every active component had its Start as of this structure: Update's pass need not look for new ones.
    uint64_t _startedStructure = 0;
    uint64_t _structure = 1;
    int _passDepth = 0; // hook passes (and Clears) running, nested ones included
    class PassScope;
};

template <class T> T* FindObjectOfType(bool includeInactive = false)
{
    Scene* s = Scene::Active();
    return s ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    Scene* s = Scene::Active();
    return s ? s->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
} // namespace engine
