#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Prefab;
class Text;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Target;
}

namespace Tessel::Scripts::GUI::Labels
{
// One entry of the target panel: the count still wanted (or, for the score bar, the points made).
class TargetGUIElement : public engine::Component
{
public:
    engine::WeakRef<engine::Text> countText;
    // The template this entry was made from: popups show copies of the live entries.
    const engine::Prefab* source = nullptr;

    virtual void UpdateCount(int newCount, bool isTargetCompleted);
    // The count shown when the entry registers for a running target: `count` is what the target manager
    // hands out for the kind (its remaining amount, or 0 when the kind does not count down).
    virtual void SetStartCount(int count, const LevelsData::Target& target);
    // A copy of this entry as it looks now, under `parent`; none without a template.
    virtual TargetGUIElement* MakeCopy(engine::GameObject* parent) const;
    std::string CountText() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    // Copies what this entry shows onto a fresh entry of the same template.
    virtual void CopyInto(TargetGUIElement& copy) const;
};
} // namespace Tessel::Scripts::GUI::Labels
