/*
 * Builds the board's objects as nested rectangle trees: a bonus icon inside an item, an item
 * inside a cell, and a field that is handed the cell template for its grid. Each builder creates
 * its children and stores pointers to them in the component that works with them, so a component
 * finds its parts without searching by name. The item and cell builders are also wrapped in
 * templates that are created on first use, and RegisterAll publishes both.
 */
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCube.h"
#include <string>

namespace Tessel::Scripts::Gameplay
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

const Color BoardPrefabs::kCellColor = Color::FromRGBA32(52, 44, 104);
const Color BoardPrefabs::kFieldColor = Color::FromRGBA32(30, 24, 68, 235);
const Color BoardPrefabs::kOutlineColor = Color::FromRGBA32(255, 214, 102);

namespace
{
// Share of the item the cube's receding faces take; the tile is the cube's front face.
constexpr float kCubeDepth = 0.09f;

// Margins count inwards from the parent's edges, which is why right and top are negated for the
// max offset. In a 100-wide parent, left 10 and right 10 give a width of 80, and a negative margin
// lets the child stick out. With anchors on opposite corners, the child follows when its parent is
// resized.
RectTransform* Stretch(const std::string& name, GameObject* parent, float left = 0, float bottom = 0,
                       float right = 0, float top = 0)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({left, bottom});
    rt->SetOffsetMax({-right, -top});
    return rt;
}

// A sprite with a border is drawn sliced, so its rounded corners keep their shape when the
// rectangle is stretched. Raycasts are off because these pictures are decoration and must not
// catch pointer input.
Image* AddImage(RectTransform* rt, const engine::Sprite& sprite, const Color& color)
{
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    if (sprite.hasBorder()) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The result converts to a weak reference, so the colour fields of the item do not keep a layer
// alive.
engine::WeakRef<Image> Layer(GameObject* tile, const char* name, engine::BevelPart part)
{
    return AddImage(Stretch(name, tile), engine::ProceduralSprites::BevelLayer(part), Color::White());
}
} // namespace

// The number follows the folder text after a space, so 2 looks up "Sprites/Skins/Skin 2". A number
// without a picture gives the same empty sprite as 0, so callers need no separate error path.
engine::Sprite BoardPrefabs::SkinSprite(int number)
{
    // Skin 0 is the plain block: no picture over it.
    if (number <= 0) return {};
    const std::string path = std::string(kSkinFolder) + " " + std::to_string(number);
    const auto file = engine::AssetDatabase::ResolvePath(path, engine::AssetKind::Image);
    if (file.empty()) return {};
    // The store caches the picture per file, so every item shares one texture.
    return engine::Sprite::FromTexture(engine::TextureStore::LoadFile(file.string()));
}

// Both anchors sit at the centre, which makes the size delta the real size; Bonus::ShowSprite
// relies on this when it writes the fitted size there. The starting 62 matches the default of
// Bonus::_side.
Bonus* BoardPrefabs::BuildBonus(GameObject* parent)
{
    engine::ConstructionScope scope;
    GameObject* go = GameObject::CreateWith<RectTransform>("Bonus", parent);
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({62, 62});
    auto* bonus = go->AddComponent<Bonus>();
    auto* image = go->AddComponent<Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    bonus->image = image;
    return bonus;
}

Item* BoardPrefabs::BuildItem(GameObject* parent, float size, const std::string& name)
{
    engine::ConstructionScope scope;
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta({size, size});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // Opacity 0 is what Cell::IsEmptyPreview takes for an empty cell, so a new cell starts out
    // empty without further setup.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* item = go->AddComponent<Item>();
    item->group = group;

    // The cube fills the item; the tile sits on its front face, so the top and right faces show as depth.
    RectTransform* cubeRt = Stretch("Cube", go);
    auto* cube = cubeRt->gameObject()->AddComponent<engine::UiCube>();
    cube->depth = kCubeDepth;
    cube->SetRaycastTarget(false);
    item->cube = cube;

    // For a size of 100 the inset is 9: the tile keeps the lower left 91 × 91 and leaves strips at
    // the top and right for the cube's receding faces.
    const float inset = size * kCubeDepth;
    GameObject* tile = Stretch("Tile", go, 0, 0, inset, inset)->gameObject();
    item->backgroundColor = Layer(tile, "Background", engine::BevelPart::Background);
    item->underlayColor = Layer(tile, "Underlay", engine::BevelPart::Underlay);
    item->bottomColor = Layer(tile, "Bottom", engine::BevelPart::Bottom);
    item->topColor = Layer(tile, "Top", engine::BevelPart::Top);
    item->leftColor = Layer(tile, "Left", engine::BevelPart::Left);
    item->rightColor = Layer(tile, "Right", engine::BevelPart::Right);
    item->overlayColor = Layer(tile, "Overlay", engine::BevelPart::Overlay);
    // The margin is a tenth of the item on each side, so with size 100 the skin covers 71 × 71 of
    // the 91 × 91 tile. It starts clear, so nothing shows until a skin is chosen.
    item->skinImage = AddImage(Stretch("Skin", tile, size * 0.1f, size * 0.1f, size * 0.1f, size * 0.1f), {},
                               Color::Clear());
    // The index in the list is the skin number. Skin 0 and missing pictures still take a slot as
    // empty sprites, which keeps the later numbers in place.
    for (int i = 0; i < kSkinCount; ++i)
        item->skins.push_back(SkinSprite(i));

    // The flat picture of Timed 3D play covers the whole item.
    RectTransform* overlayRt = Stretch("Overlay Image", go);
    Image* overlay = AddImage(overlayRt, {}, Color::White());
    overlay->SetPreserveAspect(true);
    overlayRt->gameObject()->SetActive(false);
    item->overlayImage = overlay;

    // The icon hangs under the tile and not under the item, so it is centred on the front face: at
    // 45.5 instead of 50 for a size of 100.
    item->bonus = BuildBonus(tile);
    return item;
}

Cell* BoardPrefabs::BuildCell(GameObject* parent)
{
    engine::ConstructionScope scope;
    GameObject* go = GameObject::CreateWith<RectTransform>(kCellName, parent);
    go->SetTag(kCellTag);
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta({100, 100});
    auto* background = go->AddComponent<Image>();
    background->SetSprite(engine::ProceduralSprites::RoundedRect(64, 64, 14));
    background->SetType(Image::Type::Sliced);
    background->SetColor(kCellColor);
    background->SetRaycastTarget(false);
    auto* area = go->AddComponent<engine::BoxHitArea>();
    area->SetTrigger(true);
    area->SetSize({0, 0}); // off until InitItem sizes it to the laid-out cell
    auto* cell = go->AddComponent<Cell>();
    cell->image = background;
    cell->hitArea = area;

    Item* item = BuildItem(go);
    auto* itemRt = RectTransform::Of(item);
    // BuildItem gives a fixed size; full anchors with a zero size delta replace it, so the item
    // takes whatever size the cell gets.
    itemRt->SetAnchors({0, 0}, {1, 1});
    itemRt->SetSizeDelta({0, 0});
    cell->item = item;
    // The cell shares the item's opacity group. Fading through Cell::SetAlpha therefore changes
    // the item only, and the cell's background stays visible.
    cell->group = item->group;
    return cell;
}

Managers::FieldManager* BoardPrefabs::BuildField(GameObject* parent, Vector2 size)
{
    engine::ConstructionScope scope;
    GameObject* go = GameObject::CreateWith<RectTransform>("FieldManager", parent);
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    auto* manager = go->AddComponent<Managers::FieldManager>();

    // The margins are negative, so the shadow reaches past the panel, further at the bottom than
    // at the top. Around a 1000 × 1000 field it measures 1056 × 1056, with its centre 12 lower.
    AddImage(Stretch("Shadow", go, -28, -40, -28, -16),
             engine::ProceduralSprites::SoftShadow(128, 48, 32, 0.55f), Color::White());
    // Stretched over the manager's own rectangle, the panel and the shadow follow when that
    // rectangle is resized, while "Field" and "Outline" have sizes of their own.
    AddImage(Stretch("Panel", go), engine::ProceduralSprites::RoundedRect(128, 128, 36), kFieldColor);

    // The cell rectangle keeps its size; only the frame around it hugs the grid.
    GameObject* fieldGo = GameObject::CreateWith<RectTransform>("Field", go);
    auto* fieldRt = RectTransform::Of(fieldGo);
    fieldRt->SetSizeDelta(size);
    auto* grid = fieldGo->AddComponent<engine::GridLayoutGroup>();
    grid->padding = {kFieldPadding, kFieldPadding, kFieldPadding, kFieldPadding};
    grid->spacing = {kFieldSpacing, kFieldSpacing};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 8;

    GameObject* outlineGo = GameObject::CreateWith<RectTransform>("Outline", go);
    auto* outlineRt = RectTransform::Of(outlineGo);
    outlineRt->SetSizeDelta(size);
    // A clear fill with a white border means that the tint colours the frame alone and the cells
    // stay visible through it.
    AddImage(outlineRt,
             engine::ProceduralSprites::RoundedRect(128, 128, 44, Color::Clear(), 8, Color::White()),
             kOutlineColor);
    outlineGo->SetActive(false);

    manager->field = fieldRt;
    manager->outline = outlineRt;
    // Keeping the address works because CellPrefab returns a function-local static, which lasts
    // until the program exits.
    manager->gridCellTemplate = &CellPrefab();
    return manager;
}

// The static is made on the first call and shared afterwards. The factory returns the game object,
// not the Item, because a template deals in whole objects.
const engine::Prefab& BoardPrefabs::ItemPrefab()
{
    static const engine::Prefab prefab(
        kItemName, [](GameObject* parent) -> GameObject* { return BuildItem(parent)->gameObject(); });
    return prefab;
}

const engine::Prefab& BoardPrefabs::CellPrefab()
{
    static const engine::Prefab prefab(
        kCellName, [](GameObject* parent) -> GameObject* { return BuildCell(parent)->gameObject(); });
    return prefab;
}

void BoardPrefabs::RegisterAll()
{
    engine::Prefab::Register(ItemPrefab());
    engine::Prefab::Register(CellPrefab());
}
} // namespace Tessel::Scripts::Gameplay
