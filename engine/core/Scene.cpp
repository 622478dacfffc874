/*
 * Runs a scene's frame: the hook passes over its active components, then the destruction queued
 * meanwhile. The counter _structure ties the passes together: cached lists remember the value they
 * were built at and are rebuilt once it has moved. Destroyed objects wait in the retired lists, so
 * a running pass can still read them, until FlushDestroyed or Clear frees them. The static calls
 * for destroying, retiring and taking created objects work on the active scene.
 */
#include "engine/core/Scene.h"
#include "engine/core/Component.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineRunner.h"
#include <algorithm>

namespace engine
{
namespace
{
Scene* g_active = nullptr;
[[maybe_unused]] const bool g_registered = GlobalState::Register("active scene", [] { g_active = nullptr; });
} // namespace

// Counts the passes under way, so that Clear can refuse to run inside one. The destructor lowers
// the count however the pass ends.
class Scene::PassScope
{
public:
    explicit PassScope(Scene& scene) : _scene(scene) { ++_scene._passDepth; }
    ~PassScope() { --_scene._passDepth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    Scene& _scene;
};

Scene::Scene()
{
    // A scene built while none is active becomes the active one; otherwise SetActive decides.
    if (!g_active) g_active = this;
}

Scene::~Scene()
{
    Clear();
    _retired.clear();
    _retiredComponents.clear();
    // Dropped last, since Retire and EnqueueDestroy reach the scene through this pointer while
    // Clear is at work.
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active()
{
    return g_active;
}
void Scene::SetActive(Scene* scene)
{
    g_active = scene;
}

GameObject* Scene::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // For "Popups/Failed" the root "Popups" is asked for "Failed". The first live root of that
    // name decides; a later one of the same name is not tried.
    for (const auto& r : _roots)
        if (r->name() == head && !r->IsDestroyed())
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::VisitAll(const std::function<void(GameObject*)>& visit) const
{
    // By index with the size read afresh, since visit may add roots and an iterator might not
    // survive that.
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->VisitTree(visit);
}

void Scene::CollectActive(const GameObject& go, std::vector<Component*>& out)
{
    // Ends the walk for the whole subtree, children included.
    if (!go._activeInHierarchy || go.IsDestroyed()) return;
    for (const auto& c : go._components)
        if (c->_enabled && c->_awoken && !c->IsDestroyed()) out.push_back(c.get());
    for (const auto& child : go._children)
        CollectActive(*child, out);
}

const std::vector<Component*>& Scene::ActiveComponents() const
{
    // Whatever changes which components are active must also change _structure, or this list goes
    // stale.
    if (_activeStructure != _structure)
    {
        _active.clear();
        for (const auto& r : _roots)
            CollectActive(*r, _active);
        _activeStructure = _structure;
    }
    return _active;
}

void Scene::CollectActive(std::vector<Component*>& out) const
{
    const auto& active = ActiveComponents();
    // A copy: the pass walks what was active when it began, whatever its hooks change.
    out.assign(active.begin(), active.end());
}

void Scene::CollectHook(uint8_t bit, size_t slot, std::vector<Component*>& out) const
{
    HookList& hook = _hookLists[slot];
    // A set bit in idleHooks marks a class known to lack the hook; its components are left out
    // when the list is rebuilt.
    if (hook.structure != _structure)
    {
        hook.components.clear();
        for (Component* c : ActiveComponents())
            if (!(c->Casts().idleHooks & bit)) hook.components.push_back(c);
        hook.structure = _structure;
    }
    out.assign(hook.components.begin(), hook.components.end());
}

// Each pass walks a snapshot: components destroyed meanwhile are retired, not freed, until the frame ends, so
// the pointers stay valid and IsDestroyed() tells.
template <class Call> void Scene::RunHook(uint8_t bit, size_t slot, Call call)
{
    PassScope scope(*this);
    std::vector<Component*> pass;
    // Borrows the member's buffer to reuse its memory. A pass begun inside a hook finds _pass
    // empty and does not overwrite this one.
    pass.swap(_pass);
    CollectHook(bit, slot, pass);
    bool learnt = false;
    // Checked again for each component, as an earlier hook in the pass may have disabled or
    // destroyed it.
    for (Component* c : pass)
        if (c->_started && !c->IsDestroyed() && c->isActiveAndEnabled())
        {
            call(c);
            learnt = learnt || (c->Casts().idleHooks & bit);
        }
    // A class found to lack the hook leaves the list.
    if (learnt) _hookLists[slot].structure = 0;
    pass.swap(_pass);
}

void Scene::RunFixedUpdate()
{
    // Start is called from RunUpdate, so a new component gets no FixedUpdate until a RunUpdate has
    // started it.
    RunHook(detail::kFixedUpdateHook, 0, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate()
{
    if (_startedStructure != _structure)
    {
        PassScope scope(*this);
        std::vector<Component*> pass;
        pass.swap(_pass);
        CollectActive(pass);
        // If this is 7 and a Start adds a component, _structure moves on, _startedStructure is
        // left alone, and the next RunUpdate looks for unstarted components again.
        const uint64_t before = _structure;
        for (Component* c : pass)
            if (!c->_started && !c->IsDestroyed() && c->isActiveAndEnabled())
            {
                // Set before the call, so a pass begun inside Start does not start it twice.
                c->_started = true;
                c->Start();
            }
        // Nothing changed while they started, so every active component has: until the next change.
        if (_structure == before) _startedStructure = before;
        pass.swap(_pass);
    }
    RunHook(detail::kUpdateHook, 1, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate()
{
    RunHook(detail::kLateUpdateHook, 2, [](Component* c) { c->LateUpdate(); });
}

void Scene::FlushDestroyed()
{
    const double now = Time::time();
    for (auto it = _timedDestroy.begin(); it != _timedDestroy.end();)
    {
        if (!it->target)
            it = _timedDestroy.erase(it);
        else if (it->at <= now + 1e-9)
        {
            // Due, with a little slack for rounding. It joins the queue emptied below and so goes
            // in this same flush.
            _pendingDestroy.push_back(it->target);
            it = _timedDestroy.erase(it);
        }
        else
            ++it;
    }
    // Destroying may queue more (OnDestroy hooks): loop until quiet.
    while (!_pendingDestroy.empty())
    {
        // Taken out of the member first, because hooks may add to _pendingDestroy while the batch
        // is walked.
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& w : batch)
            Object::DestroyImmediate(w.Get());
    }
    // Frees the memory, so a flush belongs between passes: a running one may still hold these
    // pointers.
    _retired.clear();
    _retiredComponents.clear();
}

// Reaches components that were active at the start, even those not yet started or disabled by an
// earlier hook in this pass.
void Scene::BroadcastApplicationPause(bool paused)
{
    PassScope scope(*this);
    std::vector<Component*> pass;
    CollectActive(pass);
    for (Component* c : pass)
        if (!c->IsDestroyed()) c->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationFocus(bool focused)
{
    PassScope scope(*this);
    std::vector<Component*> pass;
    CollectActive(pass);
    for (Component* c : pass)
        if (!c->IsDestroyed()) c->OnApplicationFocus(focused);
}

void Scene::BroadcastApplicationQuit()
{
    PassScope scope(*this);
    std::vector<Component*> pass;
    CollectActive(pass);
    for (Component* c : pass)
        if (!c->IsDestroyed()) c->OnApplicationQuit();
}

void Scene::Clear()
{
    if (_passDepth > 0)
    {
        Log::Error(
            "Scene: clearing the scene from inside a hook pass is refused; destroy its objects instead");
        return;
    }
    // Teardown counts as a pass itself, so a hook that calls Clear meanwhile is refused.
    PassScope scope(*this);
    // Relies on DestroyNow taking the root out of _roots; a root added by a hook is destroyed as
    // well.
    while (!_roots.empty())
        _roots.back()->DestroyNow();
    _pendingDestroy.clear();
    _timedDestroy.clear();
    _created.clear();
    _retired.clear();
    _retiredComponents.clear();
}

void Scene::EnqueueDestroy(Object* object)
{
    // With no active scene there is no end of frame to wait for, so the object goes at once.
    if (g_active)
        g_active->_pendingDestroy.emplace_back(object);
    else
        Object::DestroyImmediate(object);
}

void Scene::ScheduleDestroy(Object* object, float delay)
{
    // A delay of 2 at time 10 falls due at the first flush from 12 on. The weak reference lets the
    // object be destroyed sooner by other means.
    if (g_active) g_active->_timedDestroy.push_back({WeakRef<Object>(object), Time::time() + delay});
}

void Scene::NoteCreated(GameObject* go)
{
    if (Lifecycle::Constructing() && go->_scene) go->_scene->_created.emplace_back(go);
}

std::vector<WeakRef<GameObject>> Scene::TakeCreated()
{
    if (!g_active) return {};
    // Taken out whole, so a scope opened later by a hook of these objects starts with an empty
    // list.
    auto created = std::move(g_active->_created);
    g_active->_created.clear();
    // Only the topmost of each built subtree: SyncTree reaches the rest.
    std::vector<WeakRef<GameObject>> tops;
    // If A is recorded, then its child B, then a separate C, the result is A and C.
    for (auto& w : created)
    {
        GameObject* g = w.Get();
        if (!g) continue;
        bool covered = false;
        for (auto& t : tops)
            if (t.Get() && g->IsChildOf(t.Get()))
            {
                covered = true;
                break;
            }
        if (!covered) tops.push_back(w);
    }
    return tops;
}

void Scene::Retire(std::unique_ptr<Component> c)
{
    // Takes ownership until the next flush or Clear. With no active scene the component is freed
    // on return.
    if (g_active) g_active->_retiredComponents.push_back(std::move(c));
}

void Scene::Retire(std::unique_ptr<GameObject> go)
{
    if (g_active) g_active->_retired.push_back(std::move(go));
}
} // namespace engine
