// The piece operations of the item factory: choosing layouts and assembling pieces.
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/Gameplay/Model/SpawnGate.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/LevelsData/Target.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <utility>

namespace Tessel::Scripts::Gameplay
{
using Enums::EGameMode;
using LevelsData::BonusItemTemplate;
using LevelsData::ShapeTemplate;
using LevelsData::Target;
using ShapePtr = std::shared_ptr<ShapeTemplate>;

namespace
{
// Adventure is gated by level number with the score held at 0; all other modes are gated by the
// classic score with the level held at 0.
Model::SpawnGate CurrentGate()
{
    const ShapeSpawnInputs& inputs = ShapeSpawnInputs::Current();
    Model::SpawnGate gate;
    gate.mode = inputs.GetGameMode();
    gate.level = gate.mode == EGameMode::Adventure ? inputs.GetLevelNumber() : 0;
    gate.score = gate.mode == EGameMode::Adventure ? 0 : ItemFactory::GetClassicScore();
    return gate;
}

// Keeps the order of `shapes` and skips null entries. A null `excluded` rules nothing out.
std::vector<ShapePtr> Eligible(const std::vector<ShapePtr>& shapes,
                               const ItemFactory::ShapeTemplateSet* excluded)
{
    const Model::SpawnGate gate = CurrentGate();
    std::vector<ShapePtr> out;
    for (const ShapePtr& shape : shapes)
        if (shape && gate.Admits(shape->spawnFromLevel, shape->scoreForSpawn) &&
            !(excluded && excluded->count(shape)))
            out.push_back(shape);
    return out;
}

ShapePtr WeightedPick(const std::vector<ShapePtr>& eligible)
{
    std::vector<float> chances;
    chances.reserve(eligible.size());
    for (const ShapePtr& shape : eligible)
        chances.push_back(shape->chanceForSpawn);
    // The chances stand in the same order as `eligible`, so the drawn index applies to both. A
    // negative index means nothing was drawn and becomes null, which callers must test.
    const int pick = Model::DealRules::Weighted(chances, Model::RuleRandom::Game());
    return pick < 0 ? nullptr : eligible[static_cast<size_t>(pick)];
}

// Takes a pointer because there may be no target list at all. Callers ask this first, which spares
// the scan of grid and tray in GenerateBonus when no target wants a bonus.
bool HasBonusTarget(const std::vector<Target>* targets)
{
    if (!targets) return false;
    return std::any_of(targets->begin(), targets->end(),
                       [](const Target& t) { return t.targetScriptable && t.targetScriptable->bonusItem; });
}

// A null object gives null silently, while an object without a Shape is logged. The scale is set
// back to 1 so that the piece does not keep one left on the object.
Shape* PrepareShape(engine::GameObject* shapeObject)
{
    Shape* shape = shapeObject ? shapeObject->GetComponent<Shape>() : nullptr;
    if (!shape)
    {
        if (shapeObject) engine::Log::Error("Piece object " + shapeObject->name() + " has no Shape");
        return nullptr;
    }
    shape->transform()->SetLocalScale(engine::Vector3(1.0f));
    return shape;
}
} // namespace

int ItemFactory::GetClassicScore()
{
    return ShapeSpawnInputs::Current().GetClassicScore();
}

ShapePtr ItemFactory::GetRandomShape()
{
    LoadContent(); // before Start, a colour draw would load the lists over anything read here
    ShapePtr chosen = WeightedPick(Eligible(shapes, nullptr));
    if (!chosen) engine::Log::Error("No piece layout can be offered at this level or score");
    return chosen;
}

ShapePtr ItemFactory::GetNonRepeatedShapeTemplate(ShapeTemplateSet* used)
{
    if (!used || used->empty()) return GetRandomShape();
    LoadContent();
    // Drawing among the unused layouts directly gives what drawing until an unused one comes up would, and
    // always ends. With every layout used, a repeat is better than a slot without a piece.
    ShapePtr chosen = WeightedPick(Eligible(shapes, used));
    // Null here means that no unused layout could be drawn, so the used ones are let in again;
    // GetRandomShape logs an error if that fails as well.
    if (!chosen) return GetRandomShape();
    used->insert(chosen);
    return chosen;
}

// Makes a piece by spawn chance without asking whether it fits the field. On success the caller
// gets the piece to put in a slot; on null there is nothing to hand back.
Shape* ItemFactory::CreateRandomShape(ShapeTemplateSet* usedShapeTemplates, engine::GameObject* shapeObject)
{
    Shape* shape = PrepareShape(shapeObject);
    if (!shape) return nullptr;
    ShapePtr layout = GetNonRepeatedShapeTemplate(usedShapeTemplates);
    if (!layout)
    {
        // The object was taken by the caller, but with no layout it has no use, so it goes back to
        // the pool here.
        Pool::PoolObject::Return(shapeObject);
        return nullptr;
    }
    shape->UpdateShape(layout);
    // The bonus and the colour draw from the same random source, so swapping these steps would
    // change which number each of them gets.
    if (const std::vector<Target>* targets = ShapeSpawnInputs::Current().GetTargets();
        HasBonusTarget(targets))
        GenerateBonus(shape, *targets);
    shape->UpdateColor(GetColor());
    return shape;
}

// Makes a piece that can be placed on the field as it stands now. `usedShapes` is only read here:
// a caller that wants no repeats records the result itself. Null means that no allowed layout
// fits, or that there is no field to test against, and the object has then gone back to the pool.
Shape* ItemFactory::CreateRandomShapeFits(engine::GameObject* shapeObject, ShapeTemplateSet* usedShapes)
{
    Shape* shape = PrepareShape(shapeObject);
    if (!shape) return nullptr;
    if (!field) field.Reset(engine::FindObjectOfType<Managers::FieldManager>());
    const Managers::FieldManager* grid = field.Get();
    LoadContent();

    // A layout fits exactly when its blocks do, so candidates are tested from their blocks without laying
    // them out on the piece (or colouring it): only the winner is applied and coloured.
    std::vector<ShapePtr> candidates;
    // One buffer is cleared and refilled for each layout, so testing them all does not need a new
    // list every time.
    std::vector<engine::Vector2Int> blocks;
    if (grid)
        for (const ShapePtr& layout : Eligible(shapes, usedShapes))
        {
            blocks.clear();
            for (int y = 0; y < LevelsData::ShapeRow::kSize; ++y)
                for (int x = 0; x < LevelsData::ShapeRow::kSize; ++x)
                    if (layout->IsBlock(x, y)) blocks.emplace_back(x, y);
            // A layout without blocks is left out, since it would give a piece with nothing to
            // place.
            if (!blocks.empty() && grid->CanPlaceShape(blocks)) candidates.push_back(layout);
        }
    if (candidates.empty())
    {
        Pool::PoolObject::Return(shapeObject);
        return nullptr;
    }

    // Only the number of candidates goes into this draw; chanceForSpawn plays no part once a
    // layout is known to fit.
    shape->UpdateShape(candidates[static_cast<size_t>(
        Model::DealRules::Uniform(static_cast<int>(candidates.size()), Model::RuleRandom::Game()))]);
    shape->UpdateColor(GetColor());
    if (const std::vector<Target>* targets = ShapeSpawnInputs::Current().GetTargets();
        HasBonusTarget(targets))
        GenerateBonus(shape, *targets);
    return shape;
}

// Works out how many bonuses of each kind are still to be offered, then gives the piece one kind
// with its open count. For a target of 5 with 2 of that kind on the grid and 1 in the tray,
// SetBonus receives 2. When grid and tray already cover every target, the piece gets no bonus.
void ItemFactory::GenerateBonus(Shape* shapeObject, const std::vector<Target>& targets)
{
    if (!shapeObject) return;
    // Bonus kind -> how many are still to be offered, in order of first appearance.
    std::vector<std::pair<std::shared_ptr<BonusItemTemplate>, int>> remaining;
    auto find = [&](const std::shared_ptr<BonusItemTemplate>& kind) {
        return std::find_if(remaining.begin(), remaining.end(),
                            [&](const auto& e) { return e.first == kind; });
    };
    for (const Target& target : targets)
    {
        if (!target.targetScriptable || !target.targetScriptable->bonusItem) continue;
        const auto& kind = target.targetScriptable->bonusItem;
        // A later target of the same kind replaces the amount rather than adding to it: 3 followed
        // by 2 leaves 2.
        if (auto it = find(kind); it != remaining.end())
            it->second = target.amount;
        else
            remaining.emplace_back(kind, target.amount);
    }
    // A met target needs no more bonuses.
    std::erase_if(remaining, [](const auto& e) { return e.second <= 0; });

    auto offered = [&](const std::shared_ptr<BonusItemTemplate>& kind)
    {
        // A kind leaves the list when its count reaches 0, so further bonuses of that kind find no
        // entry and no count goes negative.
        if (auto it = find(kind); it != remaining.end() && --it->second <= 0) remaining.erase(it);
    };
    if (!field) field.Reset(engine::FindObjectOfType<Managers::FieldManager>());
    if (const Managers::FieldManager* grid = field.Get())
        for (const auto& line : grid->GetAllCells())
            for (const auto& cell : line)
                if (cell && cell->HasBonusItem()) offered(cell->GetBonusItem());
    if (!cellDeck) cellDeck.Reset(engine::FindObjectOfType<Managers::CellDeckManager>());
    // The tray manager puts a new piece in its slot only after the factory returns it, so the
    // piece being made is not counted here.
    if (const Managers::CellDeckManager* tray = cellDeck.Get())
        for (const Shape* inTray : tray->GetShapes())
            for (const Item* item : inTray->GetActiveItems())
                if (item->HasBonusItem()) offered(item->bonusItemTemplate);

    if (remaining.empty()) return;
    // The upper bound is exclusive, as the index needs. Both names refer into `remaining`, which
    // must not change before SetBonus has been called.
    const auto& [kind, count] = remaining[static_cast<size_t>(
        Model::RuleRandom::Game().Range(0, static_cast<int>(remaining.size())))];
    shapeObject->SetBonus(kind, count);
}
} // namespace Tessel::Scripts::Gameplay
