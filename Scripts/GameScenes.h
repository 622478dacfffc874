#pragma once

namespace engine
{
class SceneCatalog;
}

namespace Tessel::Scripts
{
// The game's scenes: "board" (a level's grid on the game canvas), "effects" (a clearing move replayed on a
// loop) and "game".
void RegisterScenes(engine::SceneCatalog& catalog);
} // namespace Tessel::Scripts
