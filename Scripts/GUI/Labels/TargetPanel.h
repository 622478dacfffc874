#pragma once
#include "Scripts/GUI/Labels/TargetPanelBase.h"
#include <memory>
#include <utility>
#include <vector>

namespace engine
{
class Prefab;
}
namespace Tessel::Scripts::LevelsData
{
class Level;
class TargetScriptable;
} // namespace Tessel::Scripts::LevelsData

namespace Tessel::Scripts::GUI::Labels
{
class TargetBonusGUIElement;

// The in-game row of bonus targets: one entry per target of the level, each registered with the target
// manager as its kind's display.
class TargetPanel : public TargetPanelBase
{
public:
    const engine::Prefab* targetTemplate = nullptr;

    void OnLevelLoaded(const std::shared_ptr<LevelsData::Level>& level);
    void RegisterTargets();
    size_t EntryCount() const { return _list.size(); }

protected:
    void OnEnableInternal() override;

private:
    std::vector<std::pair<const LevelsData::TargetScriptable*, engine::WeakRef<TargetBonusGUIElement>>> _list;
};
} // namespace Tessel::Scripts::GUI::Labels
