#pragma once
#include "engine/platform/AppOptions.h"

namespace engine
{
class SceneCatalog;
struct Color;

// One run of `tessel`: opens the preferences, the window (or the headless platform), builds the chosen
// scene, runs frames (paced, or a script's), and at quit broadcasts OnApplicationQuit and flushes the
// preferences. Returns the process exit code: 0, 1 (a script's output failed), 2 (bad script, scene or
// window).
class AppShell
{
public:
    AppShell(AppOptions options, const SceneCatalog& catalog);
    int Run();

    // The colour behind everything: the title's deep blue-violet.
    static const Color& BackgroundColor();

private:
    AppOptions _options;
    const SceneCatalog& _catalog;
};
} // namespace engine
