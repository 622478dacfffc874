#pragma once
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualMouse.h"
#include <vector>

namespace engine
{
// The input of this frame, taken once at the start of the frame (FrameLoop::Phase::Input).
// Down and up flags last exactly one frame; a touch that did not move reads Stationary.
// Events arrive through the Push methods (from the platform's event pump, scripts and tests) and are
// applied at the next snapshot, in order. A second change of the same button, key or finger within one
// frame waits for the next frame, so a press and release pushed together still read as down, then up.
// Positions are engine screen pixels: origin bottom-left, y up.
class Input
{
public:
    // Mouse buttons: 0 left, 1 right, 2 middle.
    static constexpr int kMouseButtons = 3;

    // --- reading (game code) ---
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();

    static bool mousePresent();
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame (y: positive away from the user).
    static Vector2 mouseScrollDelta();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // The gamepad cursor; `exists()` is false without a gamepad.
    static VirtualMouse& virtualMouse();

    // --- feeding (platform, scripts, tests) ---
    static void PushMouseMove(const Vector2& position);
    static void PushMouseButton(int button, bool down, const Vector2& position);
    static void PushWheel(const Vector2& delta);
    static void PushTouch(int fingerId, TouchPhase phase, const Vector2& position);
    static void PushKey(KeyCode key, bool down);
    // Gamepad: connection, left stick (each axis in [-1, 1], y up) and the south button.
    static void PushGamepadConnected(bool connected);
    static void PushGamepadStick(const Vector2& stick);
    static void PushGamepadButton(bool down);
    // Devices that have a touch screen say so (the window's platform sets it).
    static void SetTouchSupported(bool supported);
    // Where the mouse is when the platform has one (false for a bare touch device).
    static void SetMousePresent(bool present);
    // Loses every held key, button and touch (focus lost, application paused): ups arrive next frame.
    static void ReleaseAll();

    // --- frame ---
    // Applies the pushed events and rolls the one-frame flags. Normally run by the frame loop.
    static void TakeSnapshot();
    // Registers TakeSnapshot in FrameLoop::Phase::Input (once; again after FrameLoop::Reset).
    static void Install();
    // Forgets every state and queued event (tests).
    static void Reset();
};
} // namespace engine
