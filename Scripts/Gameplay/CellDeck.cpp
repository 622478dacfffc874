/*
 * Puts a piece in a tray slot, takes it out, and fades it while the field has no room for it.
 * FillCell parents the piece to the slot and grows it in. From then on Update compares a snapshot
 * of the filled cells, the field, the piece and its blocks with the present state, and asks the
 * field again only when they differ. ClearCell and Forget both drop the slot's reference, but only
 * ClearCell hands the piece back to its pool.
 */
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/Gameplay/Shape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
using Managers::FieldManager;
using Pool::PoolObject;

void CellDeck::OnEnable()
{
    Field();
}

// Searches the scene only while the weak reference is empty, so a field assigned beforehand is
// kept. The result can be null.
FieldManager* CellDeck::Field()
{
    if (!field) field.Reset(engine::FindObjectOfType<FieldManager>());
    return field.Get();
}

void CellDeck::Forget()
{
    shape.Reset();
}

void CellDeck::FillCell(Shape* randomShape)
{
    shape.Reset(randomShape);
    if (!randomShape) return;

    engine::Transform* piece = randomShape->transform();
    // A piece reused from the pool may still be growing into its previous slot.
    engine::TweenManager::Kill(piece);
    piece->SetParent(transform(), false);
    piece->SetLocalPosition({0, 0, 0});
    piece->SetLocalScale(engine::Vector3(kTrayScale));
    piece->SetLocalScale(engine::Vector3(0.0f));

    // Spawned after the parenting above, so the piece's world position is already that of the
    // slot.
    if (fxTemplate) PoolObject::GetObject(*fxTemplate, piece->position());

    engine::Tween::Scale(piece, kTrayScale, kAppearDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([piece] { piece->SetLocalScale(engine::Vector3(kTrayScale)); });
}

void CellDeck::ClearCell()
{
    if (Shape* s = shape.Get()) PoolObject::Return(s->gameObject());
    shape.Reset();
}

void CellDeck::SetShapeTransparency(Shape* shape, float alpha)
{
    if (!shape) return;
    for (Item* item : shape->GetActiveItems())
        item->SetTransparency(alpha);
}

// A mismatch overwrites the snapshot and returns false just once, so the caller must apply the
// fade then. Sizes are compared before the loop, which keeps its indexing in range.
bool CellDeck::StillShown(const Shape& s, const FieldManager* f)
{
    const std::vector<Item*>& items = s.GetActiveItems();
    bool same = _shown.filledVersion == Cell::FilledVersion() && _shown.field == f && _shown.shape == &s &&
                _shown.blocks.size() == items.size();
    for (size_t k = 0; same && k < items.size(); ++k)
        same = _shown.blocks[k] == Shown::Block{items[k], items[k]->GetPosition(), items[k]->RepaintCount()};
    if (same) return true;
    _shown.filledVersion = Cell::FilledVersion();
    _shown.field = f;
    _shown.shape = &s;
    _shown.blocks.clear();
    for (const Item* item : items)
        _shown.blocks.push_back({item, item->GetPosition(), item->RepaintCount()});
    return false;
}

void CellDeck::Update()
{
    Shape* s = shape.Get();
    if (!s)
    {
        _shownAlpha = kFitAlpha;
        // Forgetting the shape makes the next piece count as new, even if it is the same pooled
        // object with the same blocks.
        _shown.shape = nullptr;
        return;
    }
    // Without a field there is nothing to fit against: show the piece as it is.
    FieldManager* f = Field();
    if (StillShown(*s, f)) return;
    _shownAlpha = !f || f->CanPlaceShape(*s) ? kFitAlpha : kNoFitAlpha;
    SetShapeTransparency(s, _shownAlpha);
}

void CellDeck::DumpState(nlohmann::json& state) const
{
    const Shape* s = shape.Get();
    state["empty"] = s == nullptr;
    if (!s) return;
    nlohmann::json piece;
    s->DumpState(piece);
    piece["opacity"] = _shownAlpha;
    state["shape"] = std::move(piece);
}
} // namespace Tessel::Scripts::Gameplay
