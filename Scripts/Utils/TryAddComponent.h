#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tessel::Scripts::Utils
{
// The object's component of a type, added when it has none.
class TryAddComponent
{
public:
    template <class T> static T* AddComponentIfNotExists(engine::GameObject* go)
    {
        if (!go) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
    template <class T> static T* AddComponentIfNotExists(engine::Transform* t)
    {
        return t ? AddComponentIfNotExists<T>(t->gameObject()) : nullptr;
    }
};
} // namespace Tessel::Scripts::Utils
