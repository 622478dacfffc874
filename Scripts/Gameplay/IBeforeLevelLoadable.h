#pragma once

namespace Tessel::Scripts::LevelsData
{
class Level;
}

namespace Tessel::Scripts::Gameplay
{
// Told by the level manager when a level loads, before the grid is built from it.
class IBeforeLevelLoadable
{
public:
    virtual ~IBeforeLevelLoadable() = default;
    virtual void OnLevelLoaded(LevelsData::Level& level) = 0;
};
} // namespace Tessel::Scripts::Gameplay
