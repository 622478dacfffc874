/*
 * Decides at each level load whether pieces share one colour; the kinds are loaded first because
 * the draw's upper bound is the list's size.
 */
#include "Scripts/Gameplay/ItemFactoryAdventure.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/LevelsData/Level.h"

namespace Tessel::Scripts::Gameplay
{
void ItemFactoryAdventure::OnLevelLoaded(LevelsData::Level& level)
{
    LoadContent();
    _oneColorMode = level.levelType && level.levelType->singleColorMode;
    // Drawn anew on every load, restarts included.
    if (_oneColorMode) _oneColor = Model::RuleRandom::Game().Range(1, static_cast<int>(items.size()));
}
} // namespace Tessel::Scripts::Gameplay
