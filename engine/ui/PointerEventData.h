#pragma once
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Camera;
class GameObject;

// One pointer's event, as handlers receive it. Positions are screen pixels (origin bottom-left).
// pointerId: a touch's finger id; kMouseId for the mouse; kVirtualMouseId for the gamepad cursor.
struct PointerEventData
{
    static constexpr int kMouseId = -1;
    static constexpr int kVirtualMouseId = -2;

    int pointerId = kMouseId;
    int button = 0; // 0 left, 1 right, 2 middle
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
    // The object under the pointer (the hit graphic's object), the object that took the press, the drag
    // target.
    WeakRef<GameObject> pointerCurrentRaycast;
    WeakRef<GameObject> pointerPress;
    WeakRef<GameObject> pointerDrag;
    WeakRef<GameObject> pointerEnter;
    // The camera of the canvas under the pointer when it was pressed (none for overlay canvases). Weak: a
    // drag may outlive the camera (a screen rebuilt mid-drag).
    WeakRef<Camera> pressEventCamera;
    WeakRef<Camera> enterEventCamera;
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
};
} // namespace engine
