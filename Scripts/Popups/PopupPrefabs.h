#pragma once

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Popups
{
class Fader;

// The popups' object templates, built in code in the game's look, and the layer they open on.
class PopupPrefabs
{
public:
    // "Popups/Failed": the lost game's card.
    static const engine::Prefab& FailedPrefab();
    static void RegisterAll();
    // The layer over every screen that holds the fader and the open popups.
    static engine::GameObject* BuildPopupLayer(engine::GameObject* canvas, Fader** fader);
};
} // namespace Tessel::Scripts::Popups
