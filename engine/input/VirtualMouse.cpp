#include "engine/input/VirtualMouse.h"
#include <algorithm>
#include <glm/geometric.hpp>

namespace engine
{
void VirtualMouse::Step(bool connected, const Vector2& stick, bool button, float dt)
{
    _down = _up = false;
    if (!connected)
    {
        // A gamepad pulled out mid-press still releases its button once.
        if (_held) _up = true;
        _held = false;
        _exists = false;
        return;
    }
    _exists = true;

    const float magnitude = glm::length(stick);
    if (magnitude > kDeadzone)
    {
        // Rescale so movement starts from zero at the deadzone's edge instead of jumping.
        const float travel = (std::min(magnitude, 1.0f) - kDeadzone) / (1.0f - kDeadzone);
        _position += stick / magnitude * travel * kSpeed * dt;
    }

    _down = button && !_held;
    _up = !button && _held;
    _held = button;
}

void VirtualMouse::Reset()
{
    *this = VirtualMouse{};
}
} // namespace engine
