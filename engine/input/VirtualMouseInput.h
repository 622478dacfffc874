#pragma once
#include "engine/core/Component.h"

namespace engine
{
class VirtualMouse;

// The scene's handle on the gamepad cursor: put it on the cursor object; the game's cursor and drag
// components read the device through it.
class VirtualMouseInput : public Component
{
public:
    // The device while a gamepad is connected, else none.
    VirtualMouse* virtualMouse() const;
    void DumpState(nlohmann::json& state) const override;
};
} // namespace engine
