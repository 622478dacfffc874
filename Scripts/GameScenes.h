#pragma once

namespace engine
{
class SceneCatalog;
}

namespace Tessel::Scripts
{
// The game's scenes: "board" (a level's grid on the game canvas) and "game".
void RegisterScenes(engine::SceneCatalog& catalog);
} // namespace Tessel::Scripts
