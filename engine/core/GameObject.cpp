/*
 * Builds, rearranges, switches and takes apart the scene tree. Ownership sits in unique_ptrs: a
 * root in its scene's list, a child in its parent's, a component in its object's, so moving
 * something means taking its pointer out of one list and handing it on. When activity may change,
 * the cached _activeInHierarchy is first brought up to date down the subtree, and RoutineRunner
 * and Lifecycle react after that. ChangeSerial and the scene are told of changes, so results
 * computed from the old tree are not reused.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ChangeSerial.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineRunner.h"
#include <algorithm>

namespace engine
{
GameObject::GameObject(std::string name) : Object(std::move(name)) {}

const std::vector<std::unique_ptr<Component>>& detail::ComponentsOf(const GameObject* go)
{
    return go->components();
}

GameObject::~GameObject()
{
    // Children and components go with us; by now every hook has run (Scene / DestroyNow saw to it).
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, GameObject* parent,
                                            std::unique_ptr<Transform> t)
{
    // A child joins its parent's scene, which need not be the active one.
    Scene* scene = parent ? parent->_scene : Scene::Active();
    if (!scene)
    {
        Log::Error("GameObject::Create: no active scene for \"" + name + "\"");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_scene = scene;
    go->_parent = parent;
    go->_transform = t.get();
    t->_gameObject = go;
    t->Casts();
    // The transform goes in first and cannot be removed, so it stays at index 0 of the components.
    go->_components.push_back(std::move(t));
    if (parent)
        parent->_children.push_back(std::move(owned));
    else
        scene->_roots.push_back(std::move(owned));
    // Needs the parent link set above: under an inactive parent the new object turns inactive
    // here, before the lifecycle looks at it. It also reports the structure change, so that is not
    // done separately.
    go->UpdateHierarchyActive();
    Scene::NoteCreated(go);
    Lifecycle::SyncTree(*go);
    return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c)
{
    Component* raw = c.get();
    ChangeSerial::Bump();
    if (_scene) _scene->NoteStructureChanged();
    // The back pointer and the ownership are both in place before Sync, since isActiveAndEnabled
    // is false without an object and a hook may look up its siblings.
    raw->_gameObject = this;
    raw->Casts(); // learnt now, while the object is whole
    _components.push_back(std::move(c));
    Scene::NoteCreated(this);
    Lifecycle::Sync(*raw);
}

void GameObject::RemoveComponentNow(Component* c)
{
    ChangeSerial::Bump();
    if (_scene) _scene->NoteStructureChanged();
    // Other methods use _transform without checking it, so it has to last as long as the object.
    if (c == _transform)
    {
        Log::Error("A transform cannot be removed from " + name());
        return;
    }
    Lifecycle::Finish(*c);
    // Searched for after Finish, not before: a hook that adds or removes components would
    // invalidate an iterator taken earlier.
    auto it =
        std::find_if(_components.begin(), _components.end(), [&](const auto& p) { return p.get() == c; });
    if (it != _components.end())
    {
        // Moved out first, so the erase drops an empty pointer and the component lives on until
        // Retire has it.
        std::unique_ptr<Component> retired = std::move(*it);
        _components.erase(it);
        Scene::Retire(std::move(retired));
    }
}

bool GameObject::activeInHierarchy() const
{
    return _activeInHierarchy;
}

void GameObject::UpdateHierarchyActive()
{
    ChangeSerial::Bump();
    if (_scene) _scene->NoteStructureChanged();
    // Reads the parent's cached flag, so parents must be updated before children. An object that
    // is itself on, under a parent that is off, gets false, and so does everything below it.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto& c : _children)
        c->UpdateHierarchyActive();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    // Under an inactive parent the effective state stays false both before and after, so only
    // _activeSelf changes and neither routines nor hooks are touched.
    const bool was = _activeInHierarchy;
    UpdateHierarchyActive();
    if (was && !_activeInHierarchy) RoutineRunner::StopInactive();
    if (was != _activeInHierarchy) Lifecycle::SyncTree(*this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const
{
    // A root needs its _scene set here. The result depends on _parent, so SetParent calls this
    // once before changing the link and once after.
    return _parent ? _parent->_children : _scene->_roots;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == _parent || IsDestroyed()) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make walks up the tree endless.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this)
        {
            Log::Error("Cannot parent " + name() + " under its own descendant");
            return;
        }
    // Taken before the link changes, as the world placement depends on the current ancestors.
    const Matrix4 world = _transform->LocalToWorld();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    // Holds the object while it is in neither list; erasing the entry directly would free it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    if (_scene) _scene->NoteStructureChanged();
    if (parent) _scene = parent->_scene;
    SiblingList().push_back(std::move(self));
    if (worldPositionStays)
    {
        // Solves parent * local = world: with unrotated, unscaled parents, an object at world x 5
        // put under a parent at x 3 gets local x 2. Without worldPositionStays the local values
        // are kept and the object may jump.
        const Matrix4 local = parent ? glm::inverse(parent->_transform->LocalToWorld()) * world : world;
        _transform->SetLocalPosition(Vector3(local[3]));
        const Vector3 sx(local[0]), sy(local[1]), sz(local[2]);
        // The length of a basis column is the scale on that axis, and the column divided by it is
        // the direction. An x column of (0, 2, 0) gives scale 2 and direction (0, 1, 0), a quarter
        // turn about z.
        const Vector3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
        _transform->SetLocalScale(scale);
        // A zero scale leaves no direction to recover and would divide by zero, so the old local
        // rotation stays.
        if (scale.x > 0 && scale.y > 0 && scale.z > 0)
            _transform->SetLocalRotation(glm::quat_cast(glm::mat3(sx / scale.x, sy / scale.y, sz / scale.z)));
    }
    const bool was = _activeInHierarchy;
    UpdateHierarchyActive();
    // Loops over a copy of the pointers, because a callback may add a component and make
    // _components reallocate.
    for (auto& c : std::vector<Component*>(
             [&]
             {
                 std::vector<Component*> v;
                 for (auto& p : _components)
                     v.push_back(p.get());
                 return v;
             }()))
        c->OnTransformParentChanged();
    if (was && !_activeInHierarchy) RoutineRunner::StopInactive();
    if (was != _activeInHierarchy) Lifecycle::SyncTree(*this);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    // The index is the final position, counted after the object is taken out: moving A to 2 in A B
    // C D leaves B C D, then gives B C A D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    if (_scene) _scene->NoteStructureChanged(); // the hooks' order too
    _transform->Touch();                        // order changes layout and drawing
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* cur = this;
    // Takes one name a pass: "a/b" looks for "a" among the children, then for "b" among its
    // children. The first live match is taken without going back, so a second sibling called "a"
    // is not tried. Inactive objects are found too.
    while (!path.empty() && cur)
    {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : cur->_children)
            if (c->name() == head && !c->IsDestroyed())
            {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // The walk is still at this object only when the path was empty, which counts as not found.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    // An object counts as a child of itself; a null ancestor gives false, as the loop ends before
    // comparing it.
    for (const GameObject* p = this; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

std::string GameObject::Path() const
{
    return _parent ? _parent->Path() + "/" + name() : name();
}

void GameObject::VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit) const
{
    // Nothing below an inactive object can be active, so the whole subtree is skipped.
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (!c->IsDestroyed() && visit(c.get())) return;
    bool stop = false;
    for (const auto& child : _children)
    {
        // The nested call returns nothing, so the wrapper records the answer in stop; otherwise a
        // match in one child would not keep the next from being visited.
        child->VisitComponents(includeInactive, [&](Component* c) { return stop = visit(c); });
        if (stop) return;
    }
}

void GameObject::VisitTree(const std::function<void(GameObject*)>& visit)
{
    visit(this);
    // Goes by index and reads the size again each time, so `visit` may append children; those are
    // visited as well.
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->VisitTree(visit);
}

void GameObject::RequestDestroy()
{
    if (_pendingDestroy) return;
    ChangeSerial::Bump();
    _pendingDestroy = true;
    Scene::EnqueueDestroy(this);
}

void GameObject::DestroyNow()
{
    if (IsDestroyed()) return;
    ChangeSerial::Bump();
    if (_scene) _scene->NoteStructureChanged();
    // Children first, then our own components; then we leave the hierarchy and are freed.
    while (!_children.empty())
        _children.back()->DestroyNow();
    // Runs backwards, so the transform at index 0 finishes last and is still there for the other
    // components' hooks.
    for (size_t i = _components.size(); i-- > 0;)
        Lifecycle::Finish(*_components[i]);
    MarkDead();
    RoutineRunner::StopInactive();
    // Leaving the sibling list is what ends the parent's loop over its children, which takes the
    // last one until none is left.
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it != list.end())
    {
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        // Ownership passes on here, so this stays the last step: nothing after it may touch the
        // object.
        Scene::Retire(std::move(self));
    }
}
} // namespace engine
