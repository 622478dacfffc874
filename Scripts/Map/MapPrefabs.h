#pragma once

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Map
{
class MapTypeManager;

// The map screen, built in code: the tiled form (a page of level cells and a Play button) and the scrollable
// form (a path of level pins over pictures and drifting clouds), both under one group whose MapTypeManager
// shows the form the settings choose. The templates of rows, cells, pins, the marker and the decorations are
// registered prefabs.
class MapPrefabs
{
public:
    static constexpr float kFrameWidth = 1080;
    static constexpr float kFrameHeight = 1920;

    // Both forms under `group`; their back buttons, cells and pins wired.
    static MapTypeManager* BuildMap(engine::GameObject* group);

    static const engine::Prefab& RowPrefab();
    static const engine::Prefab& LevelCellPrefab();
    static const engine::Prefab& LevelPinPrefab();
    static const engine::Prefab& MarkerPrefab();
    static const engine::Prefab& DecorationPrefab();
    static void RegisterAll();

private:
    static engine::GameObject* BuildTiled(engine::GameObject* group);
    static engine::GameObject* BuildScrollable(engine::GameObject* group);
};
} // namespace Tessel::Scripts::Map
