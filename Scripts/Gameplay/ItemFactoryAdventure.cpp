#include "Scripts/Gameplay/ItemFactoryAdventure.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/core/Random.h"

namespace Tessel::Scripts::Gameplay
{
void ItemFactoryAdventure::OnLevelLoaded(LevelsData::Level& level)
{
    LoadContent();
    _oneColorMode = level.levelType && level.levelType->singleColorMode;
    // Drawn anew on every load, restarts included.
    if (_oneColorMode) _oneColor = engine::Random::Range(1, static_cast<int>(items.size()));
}
} // namespace Tessel::Scripts::Gameplay
