/*
 * Fills a scene catalog with three named entries, each a lambda without captures that passes the
 * scene context on to a static Build function, so an entry depends on no other object's lifetime.
 */
#include "Scripts/GameScenes.h"
#include "Scripts/GameScene.h"
#include "Scripts/Gameplay/BoardScene.h"
#include "Scripts/Gameplay/FX/EffectsScene.h"
#include "engine/platform/SceneCatalog.h"

namespace Tessel::Scripts
{
void RegisterScenes(engine::SceneCatalog& catalog)
{
    catalog.Register("game", [](const engine::SceneContext& context) { GameScene::Build(context); });
    catalog.Register("board",
                     [](const engine::SceneContext& context) { Gameplay::BoardScene::Build(context); });
    catalog.Register("effects",
                     [](const engine::SceneContext& context) { Gameplay::FX::EffectsScene::Build(context); });
}
} // namespace Tessel::Scripts
