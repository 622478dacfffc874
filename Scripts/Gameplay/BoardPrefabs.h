#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <string>

namespace engine
{
class GameObject;
class Prefab;
struct Sprite;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class Bonus;
class Cell;
class Item;
namespace Managers
{
class FieldManager;
}

// The board's object templates, built in code: the item (seven bevel layers, skin, cube, overlay picture,
// bonus icon under one opacity group), the grid cell and the field with its grid layout and combo outline.
// The Build functions open their own construction scope, so hooks run once the whole subtree exists; they
// are safe to call inside a prefab factory too.
class BoardPrefabs
{
public:
    // Template names; copies made by pools and GenerateField are renamed by their owners.
    static constexpr const char* kItemName = "Item";
    static constexpr const char* kCellName = "Cell";
    static constexpr const char* kCellTag = "Cell";
    static constexpr int kSkinCount = 4;
    static constexpr const char* kSkinFolder = "Sprites/Skins/Skin";

    // Look of the board.
    static const engine::Color kCellColor;    // an empty cell, a little lighter than the panel
    static const engine::Color kFieldColor;   // the panel behind the grid
    static const engine::Color kOutlineColor; // the combo frame
    // Field layout values (reference units of a 1080-wide canvas).
    static constexpr float kFieldPadding = 26;
    static constexpr float kFieldSpacing = 8;

    // An item of `size` × `size` under `parent`, at opacity 0 (what an empty cell needs).
    static Item* BuildItem(engine::GameObject* parent, float size = 100, const std::string& name = kItemName);
    static Bonus* BuildBonus(engine::GameObject* parent);
    // A grid cell: background image, hit area, tag "Cell", its own item stretched over it.
    static Cell* BuildCell(engine::GameObject* parent);
    // The field: a rounded panel (the FieldManager's own rectangle, resized to hug the grid) holding the
    // cell rectangle "Field" of `size` with its grid layout, and the hidden "Outline".
    static Managers::FieldManager* BuildField(engine::GameObject* parent, engine::Vector2 size);

    // Registered templates (engine::Prefab::Find by name works too). Live for the whole run.
    static const engine::Prefab& ItemPrefab();
    static const engine::Prefab& CellPrefab();

    // The block skins by skin number, the pictures "Sprites/Skins/Skin N"; 0 is the plain tile (an invalid
    // sprite: the skin layer stays clear).
    static engine::Sprite SkinSprite(int number);
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Gameplay
