#pragma once
#include "engine/core/Math.h"

namespace engine
{
// A cursor driven by a gamepad: the left stick moves it, the south button is its left button.
// It exists while a gamepad is connected. Reached through Input::virtualMouse().
class VirtualMouse
{
public:
    // Fraction of the stick's travel ignored around its centre.
    static constexpr float kDeadzone = 0.2f;
    // Screen pixels per second at full deflection.
    static constexpr float kSpeed = 1200.0f;

    bool exists() const { return _exists; }
    Vector2 position() const { return _position; }
    // The game clamps the cursor to its canvas and writes it back.
    void SetPosition(const Vector2& p) { _position = p; }

    bool leftButtonDown() const { return _down; } // pressed this frame
    bool leftButton() const { return _held; }     // held
    bool leftButtonUp() const { return _up; }     // released this frame

    // Per-frame update from the gamepad state (Input calls this while taking its snapshot).
    // `stick` is the left stick in [-1, 1] with y up.
    void Step(bool connected, const Vector2& stick, bool button, float dt);
    void Reset();

private:
    bool _exists = false;
    Vector2 _position{0, 0};
    bool _down = false, _held = false, _up = false;
};
} // namespace engine
