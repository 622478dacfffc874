// tessel: parses the command line, registers the scenes and hands over to the app shell.
#include "engine/core/GameObject.h"
#include "engine/platform/AppShell.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SceneCatalog.h"

#include "app/gallery/GalleryScene.h"
// Declares void Tessel::Scripts::RegisterScenes(engine::SceneCatalog&), which registers "game".
#include "Scripts/GameScenes.h"
#include "Scripts/Gameplay/Model/BotCommand.h"

namespace
{
void RegisterScenes(engine::SceneCatalog& catalog)
{
    // Until the game registers its own, "game" is an empty scene on the background colour.
    catalog.Register("game", [](const engine::SceneContext&) { engine::GameObject::Create("Game"); });
    catalog.Register("gallery", [](const engine::SceneContext& context) { BuildGalleryScene(context); });
    Tessel::Scripts::RegisterScenes(catalog);
}
} // namespace

int main(int argc, char** argv)
{
    // The bot plays on the rules alone: no window, no scene.
    if (Tessel::Scripts::Gameplay::Model::BotCommand::Wanted(argc, argv))
        return Tessel::Scripts::Gameplay::Model::BotCommand::Run(argc, argv);
    auto parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    engine::SceneCatalog catalog;
    RegisterScenes(catalog);
    return engine::AppShell(*parsed.options, catalog).Run();
}
