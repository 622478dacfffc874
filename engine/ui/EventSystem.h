#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include <map>
#include <set>

namespace engine
{
class GameObject;

// Turns pointers (mouse, touches, the gamepad cursor) into UI events each frame: finds the topmost
// raycast-target graphic under each pointer (opacity groups and masks honoured; a group that is not
// interactable blocks but takes no events) and delivers enter/exit, down, up, click (press and release on the
// same object without a drag), begin-drag (after dragThreshold pixels), drag, end-drag and scroll.
class EventSystem : public Component
{
public:
    float dragThreshold = 10.0f;

    static EventSystem* current();

    // One pointer's state this frame, for tests and tools that drive the UI without the input layer.
    struct PointerInput
    {
        int pointerId = PointerEventData::kMouseId;
        Vector2 position{0, 0};
        bool pressed = false;  // went down this frame
        bool released = false; // went up this frame
        Vector2 scroll{0, 0};
    };
    void ProcessPointer(const PointerInput& input);

    // The object under a screen point that would take events, or none.
    GameObject* ObjectUnder(const Vector2& screenPoint, Camera** camera = nullptr) const;
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;

    // Handler lookup: the first object from `go` up whose enabled component implements T.
    template <class T> static GameObject* GetEventHandler(GameObject* go);
    template <class T, class Fn> static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Sends exit to what the pointer is over and forgets it.
    void ExitPointer(int pointerId);
    // A pointer gone from the input layer: its press and drag end where it was last seen, then it exits.
    void DropPointer(int pointerId);

    std::map<int, PointerEventData> _pointers;
    // What each pointer was over, and when: a still pointer over a still scene hits the same thing.
    struct LastHit
    {
        Vector2 position{0, 0};
        uint64_t serial = 0;
        WeakRef<GameObject> hit;
        bool hadHit = false;
        Camera* camera = nullptr;
    };
    std::map<int, LastHit> _lastHits;
    std::set<int> _touchIds; // pointers that came from the input layer's touches
};
} // namespace engine

template <class T> engine::GameObject* engine::EventSystem::GetEventHandler(GameObject* go)
{
    for (GameObject* g = go; g; g = g->parent())
        for (const auto& c : g->components())
            if (c->template As<T>() && c->isActiveAndEnabled()) return g;
    return nullptr;
}

template <class T, class Fn>
engine::GameObject* engine::EventSystem::ExecuteHierarchy(GameObject* go, Fn&& fn)
{
    GameObject* target = GetEventHandler<T>(go);
    if (!target) return nullptr;
    std::vector<WeakRef<Component>> handlers;
    for (const auto& c : target->components())
        if (c->template As<T>() && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.Get()) fn(*c->template As<T>());
    return target;
}
