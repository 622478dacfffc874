/*
 * Tracks toggles by weak reference and, when one turns on, switches the others off through their
 * own setter, so their listeners hear of it.
 */
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Toggle.h"
#include <algorithm>

namespace engine
{
void ToggleGroup::RegisterToggle(Toggle* t)
{
    if (std::none_of(_toggles.begin(), _toggles.end(),
                     [t](const WeakRef<Toggle>& w) { return w.Get() == t; }))
        _toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t)
{
    // References whose toggle is gone are dropped along the way.
    std::erase_if(_toggles, [t](const WeakRef<Toggle>& w) { return !w || w.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on)
{
    // Iterates a copy, since listeners run by SetIsOn may register or unregister toggles.
    for (const auto& w : std::vector<WeakRef<Toggle>>(_toggles))
        if (Toggle* t = w.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (const auto& w : _toggles)
        if (Toggle* t = w.Get(); t && t->isOn()) out.push_back(t);
    return out;
}
} // namespace engine
