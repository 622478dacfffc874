#pragma once

namespace engine
{
class Component;
class GameObject;

// Brings components' hooks in line with their enabled and active state:
// Awake once when first active, then OnEnable / OnDisable on every change.
// While a ConstructionScope is open nothing is called; closing it catches up.
class Lifecycle
{
public:
    static void Sync(Component& c);
    static void SyncTree(GameObject& root);
    static bool Constructing();

    // Ends a component: OnDisable if enabled, then OnDestroy if it ever woke.
    static void Finish(Component& c);

private:
    friend class ConstructionScope;
    static void BeginConstruction();
    static void EndConstruction();
};
} // namespace engine
