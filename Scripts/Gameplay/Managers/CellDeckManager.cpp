/*
 * Keeps the tray's slots supplied with pieces, taking objects from the pool and letting the item
 * factory assemble them. A placed piece arrives through the ShapePlaced event: its slot is
 * emptied, and a new set is dealt only once no slot holds a piece. Scene activation starts a
 * delayed deal that prefers fitting pieces, while other calls refill the tray after a fail or with
 * given layouts. Field and factory are looked up on demand and may be absent.
 */
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using Pool::PoolObject;
using System::Callback;
using System::EventManager;

namespace
{
// Without a game manager the tray behaves as in normal play.
bool InTutorialMode()
{
    const System::GameManager* gm = System::GameManager::instance();
    return gm && gm->isTutorialMode;
}

engine::Routine DealAfter(CellDeckManager* tray, float seconds)
{
    co_await engine::WaitForSeconds{seconds};
    tray->FillFitShapesOnly();
}
} // namespace

void CellDeckManager::OnEnable()
{
    Field();
    Factory();
    EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced)
        .Subscribe(Callback<Shape*>(this, &CellDeckManager::FillCellDecks));
}

void CellDeckManager::OnDisable()
{
    ClearCellDecks();
    // Object and method must be the same as in OnEnable, so that this names the subscription made
    // there.
    EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced)
        .Unsubscribe(Callback<Shape*>(this, &CellDeckManager::FillCellDecks));
}

// The search runs again whenever the weak reference is empty, so a field that has gone can be
// replaced by another. Callers must still expect null.
FieldManager* CellDeckManager::Field()
{
    if (!field) field.Reset(engine::FindObjectOfType<FieldManager>());
    return field.Get();
}

Gameplay::ItemFactory* CellDeckManager::Factory()
{
    if (!itemFactory) itemFactory.Reset(engine::FindObjectOfType<Gameplay::ItemFactory>());
    return itemFactory.Get();
}

engine::GameObject* CellDeckManager::TakeShapeObject() const
{
    if (!shapeObjectTemplate)
    {
        engine::Log::Error("Tray has no piece template");
        return nullptr;
    }
    return PoolObject::GetObject(*shapeObjectTemplate);
}

void CellDeckManager::FillCellDecks(Shape* shape)
{
    // This has to come first: while the placed piece is still in its slot, the tray does not count
    // as empty and nothing would be dealt. In the tutorial the slot is emptied too, but not
    // refilled.
    if (shape) RemoveUsedShapes(shape);
    if (InTutorialMode()) return;
    for (const auto& deck : cellDecks)
        if (deck && !deck->IsEmpty()) return;

    Gameplay::ItemFactory* factory = Factory();
    if (!factory)
    {
        engine::Log::Error("Tray has no item factory: slots left empty");
        return;
    }
    ItemFactory::ShapeTemplateSet used;
    for (Shape* s : GetShapes())
        if (s->GetAppliedTemplate()) used.insert(s->GetAppliedTemplate());

    // The first slots take weighted random pieces; the last two make sure at least two of the three fit.
    const int slotCount = static_cast<int>(cellDecks.size());
    int fits = 0;
    for (int k = 0; k < slotCount; ++k)
    {
        CellDeck* deck = cellDecks[k].Get();
        if (!deck) continue;
        engine::GameObject* object = TakeShapeObject();
        Shape* made = nullptr;
        // Slots that must fit get no exclusion set, so they may repeat a layout. The factory
        // returns null when nothing fits, and the slot is then filled with null.
        if (object)
            made = Model::DealRules::SlotMustFit(k, slotCount, fits)
                       ? factory->CreateRandomShapeFits(object, nullptr)
                       : factory->CreateRandomShape(&used, object);
        FieldManager* f = Field();
        // Weighted pieces that happen to fit count as well, so they affect whether SlotMustFit
        // asks for a fitting piece in a later slot.
        if (made && f && f->CanPlaceShape(*made)) ++fits;
        deck->FillCell(made);
    }
}

void CellDeckManager::RemoveUsedShapes(Shape* shape)
{
    if (!shape) return;
    for (const auto& deck : cellDecks)
        if (deck && deck->shape.Get() == shape)
        {
            // The slot lets go of the piece before the object returns to the pool; otherwise it
            // would still point at an object that can be handed out again.
            deck->Forget();
            PoolObject::Return(shape->gameObject());
        }
}

void CellDeckManager::ClearCellDecks()
{
    for (const auto& deck : cellDecks)
        if (deck) deck->ClearCell();
}

// Empty slots are skipped, so an index in this list is not a slot number: with only the third slot
// filled, its piece is at index 0.
std::vector<Shape*> CellDeckManager::GetShapes() const
{
    std::vector<Shape*> out;
    for (const auto& deck : cellDecks)
        if (deck)
            if (Shape* s = deck->shape.Get()) out.push_back(s);
    return out;
}

void CellDeckManager::OnSceneActivated(const std::shared_ptr<LevelsData::Level>& /*level*/)
{
    if (InTutorialMode()) return;
    StartCoroutine(DealAfter(this, kDealDelay));
}

void CellDeckManager::FillFitShapesOnly()
{
    Gameplay::ItemFactory* factory = Factory();
    if (!factory)
    {
        engine::Log::Error("Tray has no item factory: slots left empty");
        return;
    }
    // The set outlives a single deal. It is cleared only when the tray is empty; a deal that
    // replaces pieces still in their slots keeps earlier presets excluded.
    if (std::all_of(cellDecks.begin(), cellDecks.end(), [](const auto& d) { return !d || d->IsEmpty(); }))
        usedShapes.clear();

    for (const auto& ref : cellDecks)
    {
        CellDeck* deck = ref.Get();
        if (!deck) continue;
        deck->ClearCell();
        Shape* made = nullptr;
        if (engine::GameObject* object = TakeShapeObject())
            made = factory->CreateRandomShapeFits(object, &usedShapes);
        // The failed attempt has already returned its object to the pool, so another is taken.
        // This second piece may not fit, but the slot does not stay empty just because nothing
        // fits.
        if (!made)
            if (engine::GameObject* other = TakeShapeObject())
                made = factory->CreateRandomShape(&usedShapes, other);
        deck->FillCell(made);
        // The piece's preset, not the layout just drawn: the preset is what this set keeps out.
        if (made && made->shapeTemplate) usedShapes.insert(made->shapeTemplate);
    }
}

// Replaces every piece with one that fits the field as it stands. Each is tested alone, so placing
// one may block another. Repeats are allowed, and there is no random fallback: a slot stays empty
// when nothing fits or there is no factory.
void CellDeckManager::UpdateCellDeckAfterFail()
{
    Gameplay::ItemFactory* factory = Factory();
    for (const auto& ref : cellDecks)
    {
        CellDeck* deck = ref.Get();
        if (!deck) continue;
        deck->ClearCell();
        Shape* made = nullptr;
        if (engine::GameObject* object = factory ? TakeShapeObject() : nullptr)
            made = factory->CreateRandomShapeFits(object, nullptr);
        deck->FillCell(made);
    }
}

// Builds a piece from a given layout with no test of fit or spawn limits. Without a factory it is
// returned without being coloured here.
Shape* CellDeckManager::MakeFixedShape(const std::shared_ptr<LevelsData::ShapeTemplate>& shapeTemplate)
{
    engine::GameObject* object = TakeShapeObject();
    Shape* shape = object ? object->GetComponent<Shape>() : nullptr;
    if (!shape)
    {
        PoolObject::Return(object);
        return nullptr;
    }
    shape->transform()->SetLocalScale(engine::Vector3(1.0f));
    shape->UpdateShape(shapeTemplate);
    if (Gameplay::ItemFactory* factory = Factory()) shape->UpdateColor(factory->GetColor());
    return shape;
}

// Only the first empty slot is used. With a full tray no piece is made, so no object is taken from
// the pool.
void CellDeckManager::AddShapeToFreeCell(const std::shared_ptr<LevelsData::ShapeTemplate>& shapeTemplate)
{
    for (const auto& ref : cellDecks)
        if (CellDeck* deck = ref.Get(); deck && deck->IsEmpty())
        {
            deck->FillCell(MakeFixedShape(shapeTemplate));
            return;
        }
}

void CellDeckManager::FillCellDecksWithShapes(
    const std::vector<std::shared_ptr<LevelsData::ShapeTemplate>>& shapes)
{
    // An empty list leaves the tray untouched instead of clearing it.
    if (shapes.empty()) return;
    ClearCellDecks();
    // With three slots, two layouts leave the third slot empty, and a fourth layout would be
    // ignored.
    const size_t count = std::min(cellDecks.size(), shapes.size());
    for (size_t k = 0; k < count; ++k)
        if (CellDeck* deck = cellDecks[k].Get()) deck->FillCell(MakeFixedShape(shapes[k]));
}

void CellDeckManager::DumpState(nlohmann::json& state) const
{
    state["slots"] = static_cast<int>(cellDecks.size());
    state["shapes"] = static_cast<int>(GetShapes().size());
    state["usedShapes"] = static_cast<int>(usedShapes.size());
}
} // namespace Tessel::Scripts::Gameplay::Managers
