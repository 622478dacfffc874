#pragma once
#include "engine/core/Object.h"
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{
class Component;
class GameObject;
class Transform;
class Routine;
class RoutineHandle;

namespace detail
{
// What one most-derived component class converts to, learnt on first asking: the offset from its Component
// base to each class it is (or derives from), by type id. dynamic_cast on every look-up was half of a frame.
struct CastTable
{
    static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNone = kUnknown + 1;
    std::vector<int32_t> offsets;
    // The per-frame hooks this class leaves as Component's own no-op, learnt when one of them runs: a pass
    // skips the class's objects after that.
    uint8_t idleHooks = 0;
};
enum HookBit : uint8_t
{
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
};
uint32_t NextTypeId();
CastTable& CastTableOf(const std::type_info& mostDerived);
// An object's components, for look-ups from a component without needing GameObject complete here.
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject* go);
} // namespace detail

// A small number per class, handed out on first use: the index of component look-ups.
template <class T> uint32_t TypeIdOf()
{
    static const uint32_t id = detail::NextTypeId();
    return id;
}

// A behaviour on a scene object. The engine calls the hooks:
// Awake when the object is first active (before any other hook), OnEnable / OnDisable on every change
// of enabled-and-active, Start once before the first Update, then Update / LateUpdate each frame and
// FixedUpdate each 0.02 s step; OnDestroy last. No hook runs on a destroyed component.
class Component : public Object
{
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The type's short name ("LevelManager"), used by dumps and logs.
    std::string TypeName() const;
    // What a scene dump shows of this component; override to add fields.
    virtual void DumpState(nlohmann::json& state) const {}

    // Routines run on this component's object and end when it is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    // This component as a T (its own class, a base or an interface), or none: dynamic_cast once per class
    // pair, an index after that.
    template <class T> T* As() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Component's own Update, LateUpdate and FixedUpdate mark the class as not having them (see idleHooks):
    // an override never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Transform changes reach rectangles and hit areas through this.
    virtual void OnTransformParentChanged() {}

    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;

    detail::CastTable& Casts() const;

    GameObject* _gameObject = nullptr;
    mutable detail::CastTable* _casts = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _pendingDestroy = false;
};
} // namespace engine

template <class T> T* engine::Component::As() const
{
    using U = std::remove_cv_t<T>;
    const uint32_t id = TypeIdOf<U>();
    detail::CastTable& table = Casts();
    char* self = reinterpret_cast<char*>(const_cast<Component*>(this));
    if (id < table.offsets.size())
    {
        const int32_t offset = table.offsets[id];
        if (offset == detail::CastTable::kNone) return nullptr;
        if (offset != detail::CastTable::kUnknown) return reinterpret_cast<U*>(self + offset);
    }
    U* cast = dynamic_cast<U*>(const_cast<Component*>(this));
    if (id >= table.offsets.size()) table.offsets.resize(id + 1, detail::CastTable::kUnknown);
    // The offset is the same for every object of one most-derived class, virtual bases included.
    table.offsets[id] =
        cast ? static_cast<int32_t>(reinterpret_cast<char*>(cast) - self) : detail::CastTable::kNone;
    return cast;
}

template <class T> T* engine::Component::GetComponent() const
{
    for (const auto& c : detail::ComponentsOf(_gameObject))
        if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) return t;
    return nullptr;
}
