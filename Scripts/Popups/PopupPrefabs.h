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
    // "FX/CoinsSpendFX": coins bursting from where a price was paid.
    static const engine::Prefab& CoinsSpendFxPrefab();
    static void RegisterAll();
    // The layer over every screen that holds the fader and the open popups.
    static engine::GameObject* BuildPopupLayer(engine::GameObject* canvas, Fader** fader);
    // The coin counter (`UIPanel`) a coin popup shows over the fader: hidden, w wide at (x, y) from the
    // portrait frame's top-left.
    static engine::GameObject* BuildCurrencyPanel(engine::GameObject* canvas, float x, float y, float width);
};
} // namespace Tessel::Scripts::Popups
