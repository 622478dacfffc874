#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <vector>

namespace engine
{
class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, one stays on.
class ToggleGroup : public Component
{
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // A toggle turned on: the others go off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<WeakRef<Toggle>> _toggles;
};
} // namespace engine
