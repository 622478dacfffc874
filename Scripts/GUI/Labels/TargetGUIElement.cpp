/*
 * Writes a target's count to a text and makes copies of the entry to show elsewhere. MakeCopy
 * instantiates the entry's template and hands the result to the virtual CopyInto, where a subclass
 * adds its own state. The text doubles as the stored count: CountText reads it back for copies and
 * state dumps.
 */
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::GUI::Labels
{
void TargetGUIElement::UpdateCount(int newCount, bool /*isTargetCompleted*/)
{
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(newCount));
}

void TargetGUIElement::SetStartCount(int count, const LevelsData::Target& /*target*/)
{
    // Goes through the virtual UpdateCount, so a bonus entry that starts at 0 shows its check mark
    // at once.
    UpdateCount(count, false);
}

std::string TargetGUIElement::CountText() const
{
    const engine::Text* text = countText.Get();
    return text ? text->text() : std::string();
}

TargetGUIElement* TargetGUIElement::MakeCopy(engine::GameObject* parent) const
{
    if (!source || !source->valid()) return nullptr;
    engine::GameObject* go = engine::Instantiate(*source, parent);
    TargetGUIElement* copy = go ? go->GetComponent<TargetGUIElement>() : nullptr;
    if (copy) CopyInto(*copy);
    return copy;
}

void TargetGUIElement::CopyInto(TargetGUIElement& copy) const
{
    if (engine::Text* text = copy.countText.Get()) text->SetText(CountText());
}

void TargetGUIElement::DumpState(nlohmann::json& state) const
{
    state["targetCount"] = CountText();
}
} // namespace Tessel::Scripts::GUI::Labels
