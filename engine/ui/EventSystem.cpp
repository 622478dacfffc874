/*
 * Turns each pointer's position and button edges into calls on handler components. Update feeds
 * the mouse, the touches and the virtual mouse to ProcessPointer, which finds the object under the
 * pointer and then sends exit and enter, down, drag, up, click, end-drag and scroll in that order.
 * Per-pointer state lives in two maps keyed by pointer id: the event data handed to handlers, and
 * the last raycast result, reused while nothing relevant changed. Objects are held by weak
 * references and fetched again before use, since a handler may destroy them. A single instance at
 * a time, the one in g_current, reads the input layer.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/ChangeSerial.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"
#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
WeakRef<EventSystem> g_current;
// Nothing reads this constant; its initialiser registers the reset that clears g_current.
[[maybe_unused]] const bool g_registered = GlobalState::Register("event system", [] { g_current.Reset(); });

// Whether moving `go` can change what a pointer hits: it or an active object under it takes hits, clips them
// or maps them.
bool ReachesHits(const GameObject* go)
{
    // An inactive object hides its whole subtree from pointers, so the search stops here.
    if (!go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
    {
        // Whether the component is enabled is not checked, so a disabled graphic counts too; the
        // cost is one extra raycast.
        if (const auto* g = c->As<Graphic>(); g && g->raycastTarget()) return true;
        if (c->As<RectMask>() || c->As<Canvas>() || c->As<Camera>()) return true;
    }
    for (const auto& child : go->children())
        if (ReachesHits(child.get())) return true;
    return false;
}

// Nothing a pointer can see changed since `since` but moves of objects that take no hits (a pointing hand).
bool OnlyMovedWhatTakesNoHits(uint64_t since)
{
    bool reaches = false;
    const bool known = ChangeSerial::MovedSince(since,
                                                [&](const Transform* t)
                                                {
                                                    if (!reaches && t->gameObject())
                                                        reaches = ReachesHits(t->gameObject());
                                                });
    // When MovedSince returns false, the moves it listed are not relied on and the caller raycasts
    // again.
    return known && !reaches;
}
} // namespace

EventSystem* EventSystem::current()
{
    return g_current.Get();
}

void EventSystem::OnEnable()
{
    // The first one enabled keeps the role; later ones leave it alone.
    if (!g_current) g_current.Reset(this);
}

void EventSystem::OnDisable()
{
    // Cleared by its holder alone, so disabling a waiting event system does not stop input.
    if (g_current.Get() == this) g_current.Reset();
}

GameObject* EventSystem::ObjectUnder(const Vector2& p, Camera** camera) const
{
    const auto hits = UiSystem::RaycastAll(p);
    // With no hit, *camera stays as the caller set it, which is why ProcessPointer starts it at
    // nullptr.
    if (hits.empty()) return nullptr;
    const auto& top = hits.front();
    if (camera) *camera = top.ctx.canvas ? top.ctx.canvas->eventCamera() : nullptr;
    // A group that is not interactable still blocks what lies under it.
    return top.interactable ? top.graphic->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    auto it = _pointers.find(pointerId);
    // Answers from the last processed state without a new raycast; an unknown or exited pointer is
    // over nothing.
    return it != _pointers.end() && it->second.pointerEnter.Get() != nullptr;
}

void EventSystem::ProcessPointer(const PointerInput& in)
{
    // The first sight of an id creates its record. References into a std::map survive insertions,
    // so d stays valid if other pointers are added meanwhile.
    PointerEventData& d = _pointers[in.pointerId];
    d.pointerId = in.pointerId;
    d.delta = in.position - d.position;
    d.position = in.position;
    d.scrollDelta = in.scroll;
    d.used = false;
    Camera* camera = nullptr;
    GameObject* hit = nullptr;
    LastHit& last = _lastHits[in.pointerId];
    const uint64_t serial = ChangeSerial::hitValue();
    // The cached hit is reused if the pointer is still, the object it hit is alive and no change
    // affects hits. hadHit tells "hit nothing", which can be reused, from "the hit object was
    // destroyed", which needs a new raycast.
    if (last.position == in.position && (!last.hadHit || last.hit.Get()) &&
        (last.serial == serial || OnlyMovedWhatTakesNoHits(last.serial)))
    {
        hit = last.hit.Get();
        camera = last.camera;
        // Moves just judged harmless are skipped next time by storing the newer serial.
        last.serial = serial;
    }
    else
    {
        hit = ObjectUnder(in.position, &camera);
        last.position = in.position;
        last.serial = serial;
        last.hit.Reset(hit);
        last.hadHit = hit != nullptr;
        last.camera = camera;
    }
    d.pointerCurrentRaycast.Reset(hit);

    // Enter / exit.
    if (d.pointerEnter.Get() != hit)
    {
        if (GameObject* old = d.pointerEnter.Get())
            ExecuteHierarchy<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        // Updated between the two calls: exit handlers still see the old object in pointerEnter,
        // enter handlers see the new one.
        d.pointerEnter.Reset(hit);
        d.enterEventCamera = camera;
        if (hit)
            ExecuteHierarchy<IPointerEnterHandler>(hit,
                                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }

    if (in.pressed)
    {
        d.pressPosition = in.position;
        d.pressEventCamera = camera;
        d.eligibleForClick = true;
        d.dragging = false;
        GameObject* press =
            ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // An object that handles clicks but not presses still becomes the pressed object,
        // otherwise the release could not click it.
        if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
        d.pointerPress.Reset(press);
        // Fixed at press time, so the drag stays with this object when the pointer leaves it.
        d.pointerDrag.Reset(GetEventHandler<IDragHandler>(hit));
    }

    const bool held = d.pointerPress.Get() || d.pointerDrag.Get() || d.eligibleForClick;
    // Skipped in the frame of the press, so a drag begins in a later call at the earliest.
    if (held && !in.pressed)
    {
        if (GameObject* drag = d.pointerDrag.Get())
        {
            // With the default threshold of 10, a press at (100, 100) becomes a drag at (106,
            // 108), exactly 10 away. OnDrag follows OnBeginDrag in the same call if the pointer
            // moved.
            if (!d.dragging && glm::length(in.position - d.pressPosition) >= dragThreshold)
            {
                ExecuteHierarchy<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                d.dragging = true;
                // A drag cancels the click of the pressed object.
                d.eligibleForClick = false;
                // The pressed object gets its up now, because its press is over. If it is also the
                // dragged object, it keeps the press and gets up on release.
                if (GameObject* press = d.pointerPress.Get(); press && press != drag)
                {
                    ExecuteHierarchy<IPointerUpHandler>(press,
                                                        [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    d.pointerPress.Reset();
                }
            }
            if (d.dragging && d.delta != Vector2(0, 0))
                ExecuteHierarchy<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
        }
    }

    if (in.released)
    {
        GameObject* press = d.pointerPress.Get();
        if (press)
            ExecuteHierarchy<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
        // A click needs the release to resolve to the same object as the press: sliding from one
        // button to its neighbour clicks neither.
        if (press && press == clickHandler && d.eligibleForClick && !d.dragging)
            ExecuteHierarchy<IPointerClickHandler>(press,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            if (GameObject* drag = d.pointerDrag.Get())
                ExecuteHierarchy<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        // Cleared after up, click and end-drag, so those handlers can still read the press and
        // drag state.
        d.pointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
        d.eligibleForClick = false;
    }

    if (in.scroll != Vector2(0, 0) && hit)
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::ExitPointer(int pointerId)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerEventData& d = it->second;
    if (GameObject* old = d.pointerEnter.Get())
        ExecuteHierarchy<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter.Reset();
}

void EventSystem::DropPointer(int pointerId)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    // Released where it was last seen, so a press or drag it holds ends.
    if (it->second.pointerPress.Get() || it->second.pointerDrag.Get())
        ProcessPointer({pointerId, it->second.position, false, true, {0, 0}});
    // Must follow the release above, which may enter an object again; the record is erased last
    // because both steps use it.
    ExitPointer(pointerId);
    _pointers.erase(pointerId);
    _lastHits.erase(pointerId);
}

void EventSystem::Update()
{
    // One event system delivers input; another one in the scene waits until it is the only one left.
    if (!g_current) g_current.Reset(this);
    if (g_current.Get() != this) return;
    if (Input::mousePresent())
    {
        const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
        ProcessPointer(
            {PointerEventData::kMouseId, Input::mousePosition(), down, up, Input::mouseScrollDelta()});
    }
    // A finger that ended this frame is listed too, so its id stays in _touchIds. Next frame it is
    // missing from the touches, and DropPointer erases its records.
    std::vector<int> seen;
    for (const Touch& t : Input::touches())
    {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer({t.fingerId, t.position, t.phase == TouchPhase::Began, ended, {0, 0}});
        // A lifted finger hovers over nothing.
        if (ended) ExitPointer(t.fingerId);
        seen.push_back(t.fingerId);
    }
    // Fingers that vanished without an end.
    for (int id : std::vector<int>(_touchIds.begin(), _touchIds.end()))
        if (std::find(seen.begin(), seen.end(), id) == seen.end())
        {
            DropPointer(id);
            _touchIds.erase(id);
        }
    _touchIds.insert(seen.begin(), seen.end());
    VirtualMouse& vm = Input::virtualMouse();
    if (vm.exists())
        ProcessPointer({PointerEventData::kVirtualMouseId,
                        vm.position(),
                        vm.leftButtonDown(),
                        vm.leftButtonUp(),
                        {0, 0}});
    else
        DropPointer(PointerEventData::kVirtualMouseId);
}
} // namespace engine
