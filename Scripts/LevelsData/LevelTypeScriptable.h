#pragma once
#include "Scripts/Enums/ELevelType.h"
#include "Scripts/LevelsData/LevelStateHandler.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/assets/DataAsset.h"
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
// The rules of a class of levels: its targets, its popups (object template names under "Popups/") and the
// state handler that reacts to game status changes.
class LevelTypeScriptable : public engine::DataAsset
{
public:
    Enums::ELevelType elevelType = Enums::ELevelType::Score;
    std::vector<std::shared_ptr<TargetScriptable>> targets;
    std::string prePlayPopup;
    std::string preFailedPopup;
    std::string failedPopup;
    std::string preWinPopup;
    std::string winPopup;
    bool selectable = true;
    bool singleColorMode = true;
    std::shared_ptr<LevelStateHandler> stateHandler;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::LevelsData
