#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{
class Component;
class Transform;
class Scene;

// A node of the scene: a name, a tag, an active flag, a transform, components and ordered children.
// The scene owns its roots; each object owns its components and children.
class GameObject : public Object
{
public:
    ~GameObject() override;

    // A new object under `parent`, or a root of the active scene. Plain transform.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A new object whose transform is of type TTransform (RectTransform for UI objects).
    template <class TTransform> static GameObject* CreateWith(std::string name, GameObject* parent = nullptr)
    {
        return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
    }

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& c : _components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = c->template As<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren(includeInactive, out);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* g = this; g; g = g->_parent)
            if (includeInactive || g->activeInHierarchy())
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    GameObject* parent() const { return _parent; }
    // Moves this object under `parent` (none: a scene root), keeping its world placement when asked.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by "a/b/c" path of names.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    // Names from the root, joined by "/".
    std::string Path() const;

    // Calls `visit` on this object's components and its descendants' in hierarchy order until it returns
    // true.
    void VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit) const;
    // Calls `visit` on this object and every descendant in hierarchy order.
    void VisitTree(const std::function<void(GameObject*)>& visit);

    bool isPendingDestroy() const { return _pendingDestroy; }

protected:
    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Component;
    template <class T> void CollectInChildren(bool includeInactive, std::vector<T*>& out) const
    {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = c->template As<T>()) out.push_back(t);
        for (const auto& child : _children)
            child->CollectInChildren(includeInactive, out);
    }
    explicit GameObject(std::string name);
    static GameObject* CreateWithTransform(std::string name, GameObject* parent,
                                           std::unique_ptr<Transform> t);
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponentNow(Component* c);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    void UpdateHierarchyActive();

    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
};
} // namespace engine
