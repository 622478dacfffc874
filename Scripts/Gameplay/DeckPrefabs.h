#pragma once
#include "engine/core/Math.h"

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class ItemFactory;
class Shape;
namespace Managers
{
class CellDeckManager;
class FieldManager;
} // namespace Managers

// The tray's object templates, built in code: the piece (a Shape over 25 items laid out 126 units apart in a
// 5 × 5 grid, all switched off until a layout is applied), the short ring played when a piece enters a slot,
// and the tray of three slots.
class DeckPrefabs
{
public:
    static constexpr const char* kShapeName = "Shape";
    static constexpr const char* kAppearFxName = "ShapeAppearFX";
    static constexpr const char* kTrayName = "CellDecks";
    // Blocks are this far apart in the piece; dragging scales the piece by cell size / this.
    static constexpr float kBlockSpacing = 126;
    static constexpr float kBlockSize = 120;
    static constexpr int kSlotCount = 3;

    static Shape* BuildShape(engine::GameObject* parent);
    static engine::GameObject* BuildAppearFx(engine::GameObject* parent);
    // A row of three slots, left to right, filling a rectangle of `size` (reference units) under `parent`.
    static Managers::CellDeckManager* BuildTray(engine::GameObject* parent, engine::Vector2 size,
                                                Managers::FieldManager* field, ItemFactory* itemFactory);

    // Puts the slots in a row, left to right (portrait: the tray under the grid), or in a column, top to
    // bottom (landscape: the tray beside it), each taking an equal share of the tray's rectangle.
    static void LayOutSlots(Managers::CellDeckManager* tray, bool column);

    // Live for the whole run; also registered by name.
    static const engine::Prefab& ShapePrefab();
    static const engine::Prefab& AppearFxPrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Gameplay
