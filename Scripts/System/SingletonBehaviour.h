#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

namespace Tessel::Scripts::System
{
// Base of a scene service of which exactly one exists. The first component of T to register wins;
// a later duplicate destroys its own scene object. `instance()` searches the scene when nothing is registered
// or the registered one was destroyed.
template <class T> class SingletonBehaviour : public engine::Component
{
public:
    static T* instance()
    {
        if (T* registered = _instance.Get()) return registered;
        T* found = engine::FindObjectOfType<T>();
        _instance.Reset(found);
        return found;
    }

protected:
    // The registration step. Subclasses that add to Awake call this first.
    void Awake() override
    {
        T* current = instance();
        if (current && current != static_cast<T*>(this))
        {
            _duplicate = true;
            engine::Object::Destroy(gameObject());
            return;
        }
        _instance.Reset(static_cast<T*>(this));
    }
    // True when this component lost registration to an earlier one and is on its way out.
    bool isDuplicate() const { return _duplicate; }

private:
    static inline engine::WeakRef<T> _instance;
    bool _duplicate = false;
};
} // namespace Tessel::Scripts::System
