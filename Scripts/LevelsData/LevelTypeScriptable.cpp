/*
 * Loads the rules shared by a class of levels. Targets and the state handler are references to
 * other assets, resolved while reading, whereas popups stay plain names that LevelStateHandler
 * looks up when it needs them.
 */
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "Scripts/Settings/SettingsReader.h"
#include "engine/assets/AssetDatabase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
using engine::JsonFields;

void LevelTypeScriptable::Read(const nlohmann::json& json)
{
    // Content names the level type by these strings, so a new enumerator needs an entry here
    // before files can use it.
    Settings::SettingsReader::ReadEnum(json, "elevelType", elevelType,
                                       {{"Score", Enums::ELevelType::Score},
                                        {"CollectItems", Enums::ELevelType::CollectItems},
                                        {"Classic", Enums::ELevelType::Classic}});
    targets = engine::AssetDatabase::ReadReferences<TargetScriptable>(json, "targets");
    JsonFields::Read(json, "prePlayPopup", prePlayPopup);
    JsonFields::Read(json, "preFailedPopup", preFailedPopup);
    JsonFields::Read(json, "failedPopup", failedPopup);
    JsonFields::Read(json, "preWinPopup", preWinPopup);
    JsonFields::Read(json, "winPopup", winPopup);
    JsonFields::Read(json, "selectable", selectable);
    JsonFields::Read(json, "singleColorMode", singleColorMode);
    // The concrete handler decides how a loss plays out, since the subclasses override
    // HandlePreFailed.
    stateHandler = engine::AssetDatabase::ReadReference<LevelStateHandler>(json, "stateHandler");
}
} // namespace Tessel::Scripts::LevelsData
