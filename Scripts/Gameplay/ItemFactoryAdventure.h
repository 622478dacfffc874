#pragma once
#include "Scripts/Gameplay/IBeforeLevelLoadable.h"
#include "Scripts/Gameplay/ItemFactory.h"

namespace Tessel::Scripts::Gameplay
{
// The factory of Adventure play: each level's type decides whether its pieces share one colour, drawn anew
// at every load.
class ItemFactoryAdventure : public ItemFactory, public IBeforeLevelLoadable
{
public:
    void OnLevelLoaded(LevelsData::Level& level) override;
};
} // namespace Tessel::Scripts::Gameplay
