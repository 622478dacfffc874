#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "engine/text/Text.h"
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
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(count));
}

void ResourceLabel::DumpState(nlohmann::json& state) const
{
    if (resourceObject) state["resource"] = resourceObject->ResourceName();
}
} // namespace Tessel::Scripts::GUI::Labels
