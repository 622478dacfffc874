#pragma once
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include <memory>

namespace Tessel::Scripts::Gameplay
{
class Bonus;
}
namespace Tessel::Scripts::LevelsData
{
class BonusItemTemplate;
}

namespace Tessel::Scripts::GUI::Labels
{
// A bonus target's entry: the bonus icon and how many are still wanted, a check mark once none are.
class TargetBonusGUIElement : public TargetGUIElement
{
public:
    engine::WeakRef<Gameplay::Bonus> bonus;
    engine::WeakRef<engine::GameObject> check;

    void FillElement(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonusItemTemplate,
                     int targetAmount);
    void UpdateCount(int newCount, bool isTargetCompleted) override;
    void TargetCheck();
    bool IsChecked() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void CopyInto(TargetGUIElement& copy) const override;
};
} // namespace Tessel::Scripts::GUI::Labels
