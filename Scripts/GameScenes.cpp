#include "Scripts/GameScenes.h"
#include "Scripts/Gameplay/BoardScene.h"
#include "engine/platform/SceneCatalog.h"

namespace Tessel::Scripts
{
void RegisterScenes(engine::SceneCatalog& catalog)
{
    catalog.Register("board", [](const engine::SceneContext& context) { Gameplay::BoardScene::Build(context); });
}
} // namespace Tessel::Scripts
