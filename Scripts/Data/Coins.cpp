/*
 * Looks up the game settings asset on each call and falls back to 0 coins when it does not load.
 */
#include "Scripts/Data/Coins.h"
#include "Scripts/Settings/GameSettings.h"
#include "engine/assets/AssetDatabase.h"

namespace Tessel::Scripts::Data
{
int Coins::DefaultValue() const
{
    auto settings = engine::AssetDatabase::Load<Settings::GameSettings>("Settings/GameSettings");
    return settings ? settings->coins : 0;
}
} // namespace Tessel::Scripts::Data
