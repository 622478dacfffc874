/*
 * Ties type names to the C++ classes built for them, covering target kinds, level state handlers
 * and two Data types. The strings are part of the content format: changing one breaks files that
 * carry it, while a class can be renamed freely. The score and bonus targets add no members, so
 * their class alone tells them apart.
 */
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/Data/Coins.h"
#include "Scripts/Data/ResourceItem.h"
#include "Scripts/LevelsData/AdventureLevelStateHandler.h"
#include "Scripts/LevelsData/BonusItemTargetScriptable.h"
#include "Scripts/LevelsData/ClassicLevelStateHandler.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/TimedLevelStateHandler.h"
#include "engine/assets/AssetDatabase.h"

namespace Tessel::Scripts::LevelsData
{
void ContentTypes::Register()
{
    engine::AssetDatabase::RegisterType<ScoreTargetScriptable>("ScoreTargetScriptable");
    engine::AssetDatabase::RegisterType<BonusItemTargetScriptable>("BonusItemTargetScriptable");
    engine::AssetDatabase::RegisterType<TargetScriptable>("TargetScriptable");
    engine::AssetDatabase::RegisterType<ClassicLevelStateHandler>("ClassicLevelStateHandler");
    engine::AssetDatabase::RegisterType<AdventureLevelStateHandler>("AdventureLevelStateHandler");
    engine::AssetDatabase::RegisterType<TimedLevelStateHandler>("TimedLevelStateHandler");
    engine::AssetDatabase::RegisterType<Data::Coins>("Coins");
    engine::AssetDatabase::RegisterType<Data::ResourceItem>("ResourceItem");
}
} // namespace Tessel::Scripts::LevelsData
