#pragma once

namespace engine
{
struct SceneContext;
}

namespace Tessel::Scripts
{
// The one scene of the game, built in code: the singletons, the main-menu, map and game groups, and the game
// board shared by the 2D and the 3D (Timed) presentation. The main menu is the first screen.
class GameScene
{
public:
    static void Build(const engine::SceneContext& context);
};
} // namespace Tessel::Scripts
