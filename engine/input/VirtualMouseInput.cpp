/*
 * Gives scene components access to the one gamepad cursor held by Input, without keeping any state
 * of its own.
 */
#include "engine/input/VirtualMouseInput.h"
#include "engine/input/Input.h"
#include <nlohmann/json.hpp>

namespace engine
{
VirtualMouse* VirtualMouseInput::virtualMouse() const
{
    VirtualMouse& vm = Input::virtualMouse();
    return vm.exists() ? &vm : nullptr;
}

void VirtualMouseInput::DumpState(nlohmann::json& state) const
{
    // Read directly, so the dump has its fields even without a gamepad.
    const VirtualMouse& vm = Input::virtualMouse();
    state["virtualMouse"] = {{"exists", vm.exists()},
                             {"position", {vm.position().x, vm.position().y}},
                             {"leftButton", vm.leftButton()}};
}
} // namespace engine
