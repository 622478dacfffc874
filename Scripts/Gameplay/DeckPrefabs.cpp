/*
 * Builds the tray, its slots, the pieces and the appear effect in code instead of loading them.
 * BuildTray creates the slots and gives the tray and each slot pointers to the two shared prefabs,
 * whose builder functions call BuildShape and BuildAppearFx. LayOutSlots then divides the tray
 * among the slots through their anchors, and can be called again to switch between a row and a
 * column. RegisterAll registers both prefabs with the engine.
 */
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Pool/AutoReturnToPool.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeAppearEffect.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <string>

namespace Tessel::Scripts::Gameplay
{
namespace
{
engine::RectTransform* Rect(engine::GameObject* go)
{
    return engine::RectTransform::Of(go);
}

engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 size)
{
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    Rect(go)->SetSizeDelta(size);
    return go;
}
} // namespace

// Builds a blank piece: a full square of blocks, all inactive, with every block that was built
// stored in the shape's rows. A piece's form comes from which blocks are later switched on, so no
// blocks need creating or destroying for a new form.
Shape* DeckPrefabs::BuildShape(engine::GameObject* parent)
{
    engine::ConstructionScope scope;
    const float side = kBlockSpacing * LevelsData::ShapeRow::kSize;
    engine::GameObject* root = UiObject(kShapeName, parent, {side, side});
    auto* shape = root->AddComponent<Shape>();
    engine::GameObject* container = UiObject("Items", root, {side, side});
    for (int i = 0; i < LevelsData::ShapeRow::kSize; ++i)
        for (int j = 0; j < LevelsData::ShapeRow::kSize; ++j)
        {
            Item* item = BoardPrefabs::BuildItem(container, kBlockSize,
                                                 "Item " + std::to_string(i) + ", " + std::to_string(j));
            // A block that could not be built leaves its place in the grid unassigned, and the
            // rest are still made.
            if (!item) continue;
            // Row 0 at the top, the middle block on the piece's origin.
            Rect(item->gameObject())->SetAnchoredPosition({(j - 2) * kBlockSpacing, (2 - i) * kBlockSpacing});
            // Items are built for cells, which start empty; a piece's blocks are always seen.
            if (auto* group = item->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
            // The position is column first, while the shape's storage is row first: the block at
            // row 1, column 3 gets position {3, 1} but is kept in row[1].cells[3]. It sits one
            // spacing right of the origin and one above it.
            item->SetPosition({j, i});
            item->gameObject()->SetActive(false);
            shape->row[i].cells[j] = item;
        }
    root->AddComponent<ShapeDraggable>();
    return shape;
}

engine::GameObject* DeckPrefabs::BuildAppearFx(engine::GameObject* parent)
{
    engine::ConstructionScope scope;
    // About the width of a three-block piece at tray scale, so the ring stays inside its slot.
    const float side = kBlockSpacing * 1.8f;
    engine::GameObject* root = UiObject(kAppearFxName, parent, {side, side});
    engine::GameObject* ringObject = UiObject("Ring", root, {side, side});
    auto* ring = ringObject->AddComponent<engine::Image>();
    ring->SetSprite(engine::ProceduralSprites::Ring(256, 14));
    // Alpha 0 keeps the ring unseen until its colour is changed.
    ring->SetColor(engine::Color{0.78f, 0.82f, 1.0f, 0.0f});
    auto* effect = root->AddComponent<ShapeAppearEffect>();
    effect->ring.Reset(ring);
    auto* autoReturn = root->AddComponent<Pool::AutoReturnToPool>();
    // The short margin puts the return to the pool after the effect's full duration, so its end is
    // not cut off.
    autoReturn->timeToReturn = ShapeAppearEffect::kDuration + 0.05f;
    return root;
}

Managers::CellDeckManager* DeckPrefabs::BuildTray(engine::GameObject* parent, engine::Vector2 size,
                                                  Managers::FieldManager* field, ItemFactory* itemFactory)
{
    engine::ConstructionScope scope;
    engine::GameObject* root = UiObject(kTrayName, parent, size);
    auto* tray = root->AddComponent<Managers::CellDeckManager>();
    tray->field.Reset(field);
    tray->itemFactory.Reset(itemFactory);
    // Storing the address is sound because the prefab is a function-local static that lives until
    // the program exits. The slots' fxTemplate relies on the same thing.
    tray->shapeObjectTemplate = &ShapePrefab();
    for (int k = 0; k < kSlotCount; ++k)
    {
        engine::GameObject* slotObject =
            engine::GameObject::CreateWith<engine::RectTransform>("CellDeck " + std::to_string(k), root);
        auto* deck = slotObject->AddComponent<CellDeck>();
        deck->field.Reset(field);
        deck->fxTemplate = &AppearFxPrefab();
        tray->cellDecks.emplace_back(deck);
    }
    LayOutSlots(tray, false);
    return tray;
}

// Gives slot k the span from k/count to (k+1)/count of the tray. With three slots, slot 1 covers
// 1/3 to 2/3 of the width in a row. In a column the span is flipped, because anchors count up from
// the bottom: slot 0 gets 2/3 to 1, the top third.
void DeckPrefabs::LayOutSlots(Managers::CellDeckManager* tray, bool column)
{
    if (!tray) return;
    const int count = static_cast<int>(tray->cellDecks.size());
    for (int k = 0; k < count; ++k)
    {
        CellDeck* deck = tray->cellDecks[static_cast<size_t>(k)].Get();
        // A missing slot still counts in the division, so its share stays empty and the others
        // keep their places.
        if (!deck) continue;
        auto* rect = engine::RectTransform::Of(deck);
        if (!rect) continue;
        const float from = static_cast<float>(k) / static_cast<float>(count);
        const float to = static_cast<float>(k + 1) / static_cast<float>(count);
        if (column)
            rect->SetAnchors({0, 1 - to}, {1, 1 - from});
        else
            rect->SetAnchors({from, 0}, {to, 1});
        // With stretched anchors, a zero size delta and zero offset make the slot fill its share
        // exactly and follow the tray when it is resized. This also clears whatever an earlier
        // layout left.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

const engine::Prefab& DeckPrefabs::ShapePrefab()
{
    // Created on the first call and shared by all later ones, so every caller gets the same
    // prefab. The builder passes a null shape on as a null object.
    static const engine::Prefab prefab(kShapeName,
                                       [](engine::GameObject* parent) -> engine::GameObject*
                                       {
                                           Shape* shape = BuildShape(parent);
                                           return shape ? shape->gameObject() : nullptr;
                                       });
    return prefab;
}

const engine::Prefab& DeckPrefabs::AppearFxPrefab()
{
    static const engine::Prefab prefab(kAppearFxName,
                                       [](engine::GameObject* parent) { return BuildAppearFx(parent); });
    return prefab;
}

void DeckPrefabs::RegisterAll()
{
    engine::Prefab::Register(ShapePrefab());
    engine::Prefab::Register(AppearFxPrefab());
}
} // namespace Tessel::Scripts::Gameplay
