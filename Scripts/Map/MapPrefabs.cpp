/*
 * Builds the object trees of the map screen and the templates they are filled from. BuildMap puts
 * a MapTypeManager on the group, then builds the tiled and the scrollable form and records each
 * container with its map type. Both forms start from a container with a portrait frame and place
 * their parts in the frame's coordinates. The tiled form passes the row and cell templates to
 * MapField, which creates the cells itself; the scrollable form passes its templates to a manager
 * and a decorator, copies their settings from the layout asset and creates the authored pins here.
 */
#include "Scripts/Map/MapPrefabs.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/FrameFitter.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/Map/MapField.h"
#include "Scripts/Map/MapTypeManager.h"
#include "Scripts/Map/ScrollableMap/ContentStretchController.h"
#include "Scripts/Map/ScrollableMap/LevelPin.h"
#include "Scripts/Map/ScrollableMap/MapObjectAppearance.h"
#include "Scripts/Map/ScrollableMap/ScrollMap.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapLayout.h"
#include "Scripts/Map/ScrollableMap/ScrollableMapManager.h"
#include "Scripts/Map/ScrollableMap/SimpleMapDecorator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Map
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ProceduralSprites;
using engine::RectTransform;
using GUI::MenuWidgets;
namespace SM = ScrollableMap;

namespace
{
// The preferred size of a level cell. MapField::FitWidth reads it back from the cell's
// LayoutElement to work out the width of a row.
constexpr float kCellSide = 200;
// The pin's disc, glow, shadow and padlock offset and the marker's height above the pin derive
// from this side, so they move together when it changes.
constexpr float kPinSide = 150;
constexpr float kHeaderHeight = 300;

const Color kPinFace = Color::FromRGBA32(124, 92, 255);
const Color kPinRim = Color::FromRGBA32(190, 170, 255);
const Color kPinLocked = Color::FromRGBA32(70, 62, 120);
const Color kPinGlow = Color::FromRGBA32(255, 222, 89);
const Color kPathDot = Color::FromRGBA32(255, 255, 255, 70);

Image* AddImage(GameObject* go, const engine::Sprite& sprite, const Color& color)
{
    auto* image = go->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // Pictures let presses through to what lies behind them. A picture that must catch presses
    // turns this on again, as the scroll view's background does.
    image->SetRaycastTarget(false);
    return image;
}

RectTransform* Centred(const std::string& name, GameObject* parent, float side)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = RectTransform::Of(go);
    // Sets the size and leaves the anchors as created. The pin and the marker set their own
    // anchors afterwards; both anchors coincide there, so the size delta stays the actual size.
    rect->SetSizeDelta({side, side});
    return rect;
}

// A group stretched over its parent with a centred portrait frame to lay out in.
GameObject* FramedContainer(const std::string& name, GameObject* parent, GameObject** frame)
{
    GameObject* container = MenuWidgets::Fill(name, parent)->gameObject();
    GameObject* f = GameObject::CreateWith<RectTransform>("Frame", container);
    // Children are placed in a space of 1080 by 1920, whatever size the container around the frame
    // has.
    RectTransform::Of(f)->SetSizeDelta({MapPrefabs::kFrameWidth, MapPrefabs::kFrameHeight});
    f->AddComponent<GUI::FrameFitter>();
    *frame = f;
    return container;
}

GUI::CustomButton* BackButton(GameObject* frame)
{
    return MenuWidgets::MakeButton(MenuWidgets::Place("Back", frame, 50, 110, 220, 110), "BACK", "Back",
                                   MenuWidgets::Locked(), 46);
}

// Built once per reset of global state: its curves point into the animation binding table.
std::shared_ptr<const engine::AnimatorController> AppearController()
{
    static std::shared_ptr<const engine::AnimatorController> controller;
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("map appear animation", [] { controller.reset(); });
    // A failed load or parse is not kept, so the next call tries again. After a reset the
    // controller is built anew from the layout.
    if (controller) return controller;
    const auto layout = engine::AssetDatabase::Load<SM::ScrollableMapLayout>(SM::ScrollableMapLayout::kPath);
    if (!layout || layout->appearAnimation.empty()) return nullptr;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing, and
    // the function then returns null.
    const auto json = nlohmann::json::parse(layout->appearAnimation, nullptr, false);
    if (!json.is_discarded()) controller = engine::AnimatorController::FromJson(json, "MapObjectAppear");
    return controller;
}
} // namespace

const engine::Prefab& MapPrefabs::RowPrefab()
{
    // The prefab is made on the first call and lives until the program ends, so the references and
    // pointers handed out stay valid. The lambda holds the recipe and builds a new object under
    // the parent it is given. The other templates below follow the same pattern.
    static const engine::Prefab prefab(
        "MapRow",
        [](GameObject* parent) -> GameObject*
        {
            engine::ConstructionScope scope;
            GameObject* go = GameObject::CreateWith<RectTransform>("MapRow", parent);
            auto* row = go->AddComponent<engine::HorizontalLayoutGroup>();
            row->spacing = 28;
            row->childAlignment = engine::TextAnchor::MiddleLeft; // a short last row lines up with the others
            // Without forced expansion the cells keep their preferred width, so a short row keeps
            // the same spacing as a full one. MapField sets the row's padding and changes the
            // alignment for languages read from the right.
            row->childForceExpandWidth = false;
            row->childForceExpandHeight = false;
            return go;
        });
    return prefab;
}

const engine::Prefab& MapPrefabs::LevelCellPrefab()
{
    static const engine::Prefab prefab(
        "MapLevelCell",
        [](GameObject* parent) -> GameObject*
        {
            engine::ConstructionScope scope;
            Gameplay::Cell* cell = Gameplay::BoardPrefabs::BuildCell(parent);
            GameObject* go = cell->gameObject();
            go->SetName("MapLevelCell");
            auto* element = go->AddComponent<engine::LayoutElement>();
            element->preferredWidth = element->preferredHeight = kCellSide;
            // The current level's star sits in the item's corner, over its tile.
            if (Gameplay::Item* item = cell->item.Get())
            {
                // The name and the place under the item matter: MapField looks for "Item/star" and
                // switches it on for the current level. It starts hidden below, so an unmarked
                // cell shows no star.
                RectTransform* star = MenuWidgets::Place("star", item->gameObject(), 0, 0, 70, 70);
                star->SetAnchors({1, 1}, {1, 1});
                star->SetPivot({0.5f, 0.5f});
                // Measured from the item's top right corner to the star's centre. Half of 70 is
                // 35, so the star reaches 13 beyond the item's edges.
                star->SetAnchoredPosition({-22, -22});
                AddImage(star->gameObject(), ProceduralSprites::Star(5, 96), kPinGlow);
                star->gameObject()->SetActive(false);
            }
            // Left empty until MapField::MarkCell writes the level number. That search goes by the
            // Text type and not by this name, so a second Text in the cell could receive the
            // number instead. Added after the item, the label is drawn over the tile.
            MenuWidgets::Label(MenuWidgets::Fill("Number", go)->gameObject(), "", 76);
            if (Image* background = cell->image.Get())
            {
                // AddImage is not used for this picture, and the button needs it to receive
                // presses. A cell without a background gets no button, and MarkCell allows for
                // that.
                background->SetRaycastTarget(true);
                auto* button = go->AddComponent<GUI::CustomButton>();
                button->SetTargetGraphic(background);
                // MapField makes locked cells not interactable. With white here they get no tint
                // of their own, and the faint number marks them as locked.
                button->colors.disabledColor = Color::White();
            }
            return go;
        });
    return prefab;
}

const engine::Prefab& MapPrefabs::LevelPinPrefab()
{
    static const engine::Prefab prefab(
        "LevelPin",
        [](GameObject* parent) -> GameObject*
        {
            engine::ConstructionScope scope;
            RectTransform* rect = Centred("LevelPin", parent, kPinSide);
            // Positions count from the bottom centre of the parent, so a pin stays where it is
            // when the map's content grows taller.
            rect->SetAnchors({0.5f, 0}, {0.5f, 0});
            GameObject* go = rect->gameObject();
            auto* hit = go->AddComponent<Image>();
            hit->SetSprite(ProceduralSprites::Circle(64));
            // Transparent but still the button's target, so the whole pin takes presses whichever
            // of its discs is showing.
            hit->SetColor(Color::Clear());
            auto* pin = go->AddComponent<SM::LevelPin>();

            // 180 across against the disc's 150, so 15 shows on each side. Shifted down by 10, it
            // reaches 25 below the disc and 5 above it.
            RectTransform* shadow = Centred("Shadow", go, kPinSide + 30);
            shadow->SetAnchoredPosition({0, -10});
            AddImage(shadow->gameObject(), ProceduralSprites::SoftShadow(128, 60, 28, 0.5f), Color::White());
            // 206 across, so the glow stands out 28 around the disc. It comes before the discs in
            // order to be drawn behind them.
            GameObject* current = Centred("Current", go, kPinSide + 56)->gameObject();
            AddImage(current, ProceduralSprites::SoftGlow(128, 52, 22, 0.9f), kPinGlow);
            GameObject* opened = Centred("Opened", go, kPinSide)->gameObject();
            AddImage(opened, ProceduralSprites::Circle(128), kPinFace);
            AddImage(MenuWidgets::Fill("Rim", opened)->gameObject(), ProceduralSprites::Ring(128, 12),
                     kPinRim);
            GameObject* lock = Centred("Lock", go, kPinSide)->gameObject();
            AddImage(lock, ProceduralSprites::Circle(128), kPinLocked);
            RectTransform* padlock = Centred("Padlock", lock, 64);
            // The centre lies at -75 + 6 = -69, so the padlock of 64 spans from -101 to -37 and
            // straddles the disc's lower edge at -75.
            padlock->SetAnchoredPosition({0, -kPinSide * 0.5f + 6});
            AddImage(padlock->gameObject(), SM::ScrollableMapLayout::Picture("Sprites/Map/Lock"),
                     Color::White());
            // Added last so that it is drawn over the opened and the locked disc alike. The "1"
            // stands until SetNumber is called for the pin.
            engine::Text* number = MenuWidgets::Label(MenuWidgets::Fill("Number", go)->gameObject(), "1", 64);

            pin->lockObj = lock;
            pin->openedObj = opened;
            pin->currentObj = current;
            pin->numberLabel = number;
            auto* button = go->AddComponent<GUI::CustomButton>();
            button->SetTargetGraphic(hit);
            // The listener belongs to a button on the pin's own object. A weak reference avoids
            // holding the pin from there, and a press does nothing if the pin is gone.
            engine::WeakRef<SM::LevelPin> self(pin);
            button->onClick.AddListener(
                [self]
                {
                    if (SM::LevelPin* p = self.Get()) p->MouseDown();
                });
            return go;
        });
    return prefab;
}

const engine::Prefab& MapPrefabs::MarkerPrefab()
{
    static const engine::Prefab prefab(
        "CurrentLevelMarker",
        [](GameObject* parent) -> GameObject*
        {
            engine::ConstructionScope scope;
            RectTransform* rect = Centred("CurrentLevelMarker", parent, kPinSide);
            rect->SetAnchors({0.5f, 0}, {0.5f, 0}); // placed as the pins are
            RectTransform* icon = Centred("Icon", rect->gameObject(), 110);
            // The icon's centre is 75 + 62 = 137 above the pin's centre. At 110 high it spans from
            // 82 to 192, which leaves a gap of 7 over the disc's top edge at 75.
            icon->SetAnchoredPosition({0, kPinSide * 0.5f + 62});
            AddImage(icon->gameObject(), SM::ScrollableMapLayout::Picture("Sprites/Map/Marker"),
                     Color::White());
            return rect->gameObject();
        });
    return prefab;
}

const engine::Prefab& MapPrefabs::DecorationPrefab()
{
    static const engine::Prefab prefab("MapDecoration",
                                       [](GameObject* parent) -> GameObject*
                                       {
                                           engine::ConstructionScope scope;
                                           GameObject* go =
                                               GameObject::CreateWith<RectTransform>("MapDecoration", parent);
                                           // No picture is chosen here, so one template can serve
                                           // decorations with different sprites.
                                           AddImage(go, {}, Color::White());
                                           // Asked for at each instantiation, so a new decoration
                                           // gets the controller built after a reset. Without an
                                           // appear animation the object has no Animator, but it
                                           // still gets its MapObjectAppearance.
                                           if (auto controller = AppearController())
                                           {
                                               auto* animator = go->AddComponent<engine::Animator>();
                                               animator->SetController(controller);
                                           }
                                           go->AddComponent<SM::MapObjectAppearance>();
                                           return go;
                                       });
    return prefab;
}

void MapPrefabs::RegisterAll()
{
    // Calling the functions creates the prefabs that do not exist yet. A new template has to be
    // added to this list to be registered.
    for (const engine::Prefab* prefab :
         {&RowPrefab(), &LevelCellPrefab(), &LevelPinPrefab(), &MarkerPrefab(), &DecorationPrefab()})
        engine::Prefab::Register(*prefab);
}

GameObject* MapPrefabs::BuildTiled(GameObject* group)
{
    GameObject* frame = nullptr;
    GameObject* container = FramedContainer("Tiled", group, &frame);
    MenuWidgets::Label(MenuWidgets::PlaceCentred("Title", frame, 90, 600, 140)->gameObject(), "LEVELS",
                       "Levels", 90);
    // "stage" holds the page's number.
    MenuWidgets::Label(MenuWidgets::PlaceCentred("Page", frame, 235, 600, 70)->gameObject(), "STAGE",
                       "Page {stage}", 44, Color::FromRGBA32(200, 194, 255));

    // The field spans 340 to 1520 down the frame, between the page label ending at 305 and the
    // Play button starting at 1600. The width of 1040 is a starting value that MapField replaces
    // with the width of its rows.
    RectTransform* fieldRect = MenuWidgets::PlaceCentred("MapField", frame, 340, 1040, 1180);
    auto* column = fieldRect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // Rows are stretched to the field's full width, so a short last row starts at the same edge as
    // the full ones. Their heights are not stretched, which keeps the rows together at the top.
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    auto* field = fieldRect->gameObject()->AddComponent<MapField>();
    // MapField needs both templates before it can build a page; with either one null, SetLevels
    // creates no rows.
    field->rowTemplate = &RowPrefab();
    field->cellTemplate = &LevelCellPrefab();
    for (size_t i = 0; i < field->mapItemTemplate.size(); ++i)
    {
        // The order must match the indices MapField::MarkCell uses: 0 for a completed collecting
        // level, 1 for other completed levels, 2 for the current one.
        static const char* kinds[] = {"Map/MapItem Collect", "Map/MapItem Done", "Map/MapItem Current"};
        field->mapItemTemplate[i] = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(kinds[i]);
    }
    field->backButton = BackButton(frame);
    field->levelButton = MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Play", frame, 1600, 640, 170),
                                                 "PLAY", "Play", MenuWidgets::Accent(), 66);
    return container;
}

GameObject* MapPrefabs::BuildScrollable(GameObject* group)
{
    const auto layout = engine::AssetDatabase::Load<SM::ScrollableMapLayout>(SM::ScrollableMapLayout::kPath);
    GameObject* frame = nullptr;
    GameObject* container = FramedContainer("Scrollable", group, &frame);
    auto* manager = container->AddComponent<SM::ScrollableMapManager>();

    RectTransform* view = MenuWidgets::Fill("Scroll View", frame);
    // The background fills the view and takes raycasts, so a drag that starts between the pins
    // still reaches the scroll view.
    AddImage(view->gameObject(),
             ProceduralSprites::Gradient(Color::FromRGBA32(30, 70, 96), Color::FromRGBA32(40, 30, 90)),
             Color::White())
        ->SetRaycastTarget(true);
    view->gameObject()->AddComponent<engine::RectMask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* scrollMap = view->gameObject()->AddComponent<SM::ScrollMap>();
    scrollMap->scrollView = scroll;

    GameObject* contentGo = GameObject::CreateWith<RectTransform>("Content", view->gameObject());
    auto* content = RectTransform::Of(contentGo);
    // Anchor and pivot both sit at the bottom centre, so added height extends the map upwards and
    // leaves the first pins in place.
    content->SetAnchors({0.5f, 0}, {0.5f, 0});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({kFrameWidth, kFrameHeight});
    scroll->SetContent(content);
    auto* stretch = contentGo->AddComponent<SM::ContentStretchController>();
    stretch->contentArea = content;
    // 500 in all: 300 for the header and 200 for the marker, which reaches 192 above the centre of
    // its pin.
    stretch->topMargin = 200 + kHeaderHeight; // the last pin and its marker clear the header

    // Back to front: pictures, the path, clouds drifting over both, the pins and their marker.
    RectTransform* decorations = MenuWidgets::Fill("Decorations", contentGo);
    RectTransform* path = MenuWidgets::Fill("Path", contentGo);
    RectTransform* clouds = MenuWidgets::Fill("Clouds", contentGo);
    RectTransform* grid = MenuWidgets::Fill("LevelsGrid", contentGo);
    auto* decorator = contentGo->AddComponent<SM::SimpleMapDecorator>();
    decorator->content = content;
    decorator->root = decorations;
    decorator->cloudRoot = clouds;
    decorator->decorationTemplate = &DecorationPrefab();

    manager->levelPinTemplate = &LevelPinPrefab();
    manager->markerTemplate = &MarkerPrefab();
    manager->levelsGrid = grid;
    manager->pathRoot = path;
    manager->contentStretchController = stretch;
    manager->scrollMap = scrollMap;
    manager->decorator = decorator;
    // Without the layout the map is still built and wired, with the components' own default values
    // and no authored pins, and a warning is logged.
    if (layout)
    {
        manager->levelSegmentGap = layout->levelSegmentGap;
        manager->pathDotSpacing = layout->pathDotSpacing;
        for (const std::string& sprite : layout->decorativeSprites)
            decorator->decorativeSprites.push_back(SM::ScrollableMapLayout::Picture(sprite));
        decorator->startOffset = layout->decorationStartOffset;
        decorator->spacing = layout->decorationSpacing;
        decorator->leftPadding = layout->decorationLeftPadding;
        decorator->rightPadding = layout->decorationRightPadding;
        decorator->cloudLeft = layout->cloudLeft;
        decorator->cloudRight = layout->cloudRight;
        decorator->cloudRepeat = layout->cloudRepeat;
        decorator->fireflies = layout->fireflies;
        for (const auto& c : layout->clouds)
            decorator->clouds.push_back(
                {SM::ScrollableMapLayout::Picture(c.sprite), c.x, c.y, c.scale, c.speed, c.moveRight});
        // The authored stretch: pins 1 to n where the layout puts them.
        for (size_t i = 0; i < layout->pins.size(); ++i)
        {
            // Pins are numbered from 1, so the entry at index 0 becomes level 1. The grid fills
            // the content, so the layout's positions count from the content's bottom centre.
            GameObject* go = engine::Instantiate(LevelPinPrefab(), grid->gameObject());
            RectTransform::Of(go)->SetAnchoredPosition(layout->pins[i]);
            go->GetComponent<SM::LevelPin>()->SetNumber(static_cast<int>(i) + 1);
        }
    }
    else
        engine::Log::Warning("The scrollable map's layout is missing: " +
                             std::string(SM::ScrollableMapLayout::kPath));

    // The header stays over the scrolling map.
    RectTransform* header = MenuWidgets::Place("Header", frame, 0, 0, kFrameWidth, kHeaderHeight);
    // Fades between alpha 0 and 240, so the map shows through at one end. Its raycasts stay off,
    // which lets a drag that starts on the header move the map beneath.
    AddImage(
        header->gameObject(),
        ProceduralSprites::Gradient(Color::FromRGBA32(18, 14, 46, 0), Color::FromRGBA32(18, 14, 46, 240)),
        Color::White());
    MenuWidgets::Label(MenuWidgets::PlaceCentred("Title", frame, 90, 600, 140)->gameObject(), "ADVENTURE",
                       "Adventure", 84);
    // Created after the header, so the button is drawn over it and not covered by its gradient.
    manager->backButton = BackButton(frame);
    return container;
}

MapTypeManager* MapPrefabs::BuildMap(GameObject* group)
{
    auto* types = group->AddComponent<MapTypeManager>();
    // The map type stored beside each container must match the form built for it, because the
    // binding is what ties a type to its object.
    types->mapBindings.push_back({BuildTiled(group), Enums::EMapType::Tiled});
    types->mapBindings.push_back({BuildScrollable(group), Enums::EMapType::Scrollable});
    return types;
}
} // namespace Tessel::Scripts::Map
