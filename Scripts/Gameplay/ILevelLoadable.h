#pragma once

namespace Tessel::Scripts::LevelsData
{
class Level;
}

namespace Tessel::Scripts::Gameplay
{
// Told by the level manager once a level has loaded and the grid is built.
class ILevelLoadable
{
public:
    virtual ~ILevelLoadable() = default;
    virtual void OnLevelLoaded(LevelsData::Level& level) = 0;
};
} // namespace Tessel::Scripts::Gameplay
