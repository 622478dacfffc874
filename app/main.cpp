// tessel: parses the command line, registers the scenes and hands over to the app shell.
#include "engine/platform/AppShell.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/SceneCatalog.h"

#include "app/gallery/GalleryScene.h"
// Declares void Tessel::Scripts::RegisterScenes(engine::SceneCatalog&), which registers "game".
#include "Scripts/GameScenes.h"
#include "Scripts/Gameplay/Model/BotCommand.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{
void RegisterScenes(engine::SceneCatalog& catalog)
{
    catalog.Register("gallery", [](const engine::SceneContext& context) { BuildGalleryScene(context); });
    Tessel::Scripts::RegisterScenes(catalog);
}
} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Decoded images and painted sprites are large and short-lived: with a fixed threshold each one is mapped
    // apart and given back when freed, instead of leaving the heap's high-water mark where it peaked.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The bot plays on the rules alone: no window, no scene.
    if (Tessel::Scripts::Gameplay::Model::BotCommand::Wanted(argc, argv))
        return Tessel::Scripts::Gameplay::Model::BotCommand::Run(argc, argv);
    auto parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    engine::SceneCatalog catalog;
    RegisterScenes(catalog);
    return engine::AppShell(*parsed.options, catalog).Run();
}
