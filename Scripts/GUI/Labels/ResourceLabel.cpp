/*
 * Shows a resource's amount in a text, less the part on hold. Enabling subscribes to the
 * resource's update event and draws the current value; disabling drops that same subscription.
 * Events, Hold and Release all draw through UpdateValue.
 */
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "engine/text/Text.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::GUI::Labels
{
void ResourceLabel::OnEnable()
{
    if (!resourceObject) return;
    _subscribed = resourceObject;
    _subscribed->OnResourceUpdate.Add(System::Callback<int>(this, &ResourceLabel::UpdateValue));
    UpdateValue(_subscribed->GetValue());
}

void ResourceLabel::OnDisable()
{
    if (!_subscribed) return;
    _subscribed->OnResourceUpdate.Remove(System::Callback<int>(this, &ResourceLabel::UpdateValue));
    _subscribed.reset();
}

void ResourceLabel::UpdateValue(int count)
{
    _count = count;
    // With an amount of 125 and 25 held the text reads 100; if more is held than is left, it reads
    // 0.
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(std::max(0, count - _held)));
}

void ResourceLabel::Hold(int amount)
{
    _held += std::max(0, amount);
    UpdateValue(resourceObject ? resourceObject->GetValue() : _count);
}

void ResourceLabel::Release(int amount)
{
    // A negative amount counts as 0 and a release larger than the hold stops at 0, so the text
    // can't rise above the real amount.
    _held = std::max(0, _held - std::max(0, amount));
    UpdateValue(resourceObject ? resourceObject->GetValue() : _count);
}

void ResourceLabel::DumpState(nlohmann::json& state) const
{
    if (resourceObject) state["resource"] = resourceObject->ResourceName();
    state["held"] = _held;
}
} // namespace Tessel::Scripts::GUI::Labels
