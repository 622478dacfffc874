#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class GameObject;

// An object template: a named factory that builds a subtree under a parent.
// Build code sets fields freely: hooks run only once the whole copy exists (see Instantiate).
class Prefab
{
public:
    using Factory = std::function<GameObject*(GameObject* parent)>;
    Prefab() = default;
    Prefab(std::string name, Factory factory) : _name(std::move(name)), _factory(std::move(factory)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_factory); }
    // Builds without hooks; use Instantiate to get a live copy.
    GameObject* Build(GameObject* parent) const;

    // The process-wide registry of named templates.
    static const Prefab* Register(Prefab prefab);
    static const Prefab* Find(std::string_view name);
    static void UnregisterAll();

private:
    std::string _name;
    Factory _factory;
};

// A fresh copy of `prefab` under `parent` (none: a scene root), named "<name>(Clone)".
// Awake and OnEnable run over the finished copy, in hierarchy order.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
} // namespace engine
