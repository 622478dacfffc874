#pragma once
#include "engine/core/Object.h"
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine
{
class GameObject;
class Transform;
class Routine;
class RoutineHandle;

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

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _pendingDestroy = false;
};
} // namespace engine

// GameObject's templates need Component complete, and Component::GetComponent needs GameObject.
#include "engine/core/GameObject.h"
