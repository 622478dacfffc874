#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <set>
#include <vector>

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Level;
class ShapeTemplate;
} // namespace Tessel::Scripts::LevelsData

namespace Tessel::Scripts::Gameplay
{
class CellDeck;
class ItemFactory;
class Shape;
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::Managers
{
class FieldManager;

// The tray: keeps its slots filled. A placement empties the piece's slot; once every slot is empty all are
// refilled, trying to keep at least two of the new pieces placeable. A level load deals pieces that fit.
class CellDeckManager : public engine::Component
{
public:
    using ShapeSet = std::set<std::shared_ptr<LevelsData::ShapeTemplate>>;
    static constexpr float kDealDelay = 0.2f;

    std::vector<engine::WeakRef<Gameplay::CellDeck>> cellDecks;
    engine::WeakRef<FieldManager> field;
    engine::WeakRef<Gameplay::ItemFactory> itemFactory;
    const engine::Prefab* shapeObjectTemplate = nullptr;
    ShapeSet usedShapes;

    // Handler of ShapePlaced.
    void FillCellDecks(Shape* shape);
    void RemoveUsedShapes(Shape* shape);
    void ClearCellDecks();
    // The pieces in the slots, slot order, empty slots skipped.
    std::vector<Shape*> GetShapes() const;
    void FillFitShapesOnly();
    // Deals the first tray of a level 0.2 s later (not in tutorial mode).
    void OnSceneActivated(const std::shared_ptr<LevelsData::Level>& level);
    void UpdateCellDeckAfterFail();
    // Tutorial: a piece of `shapeTemplate` into the first empty slot.
    void AddShapeToFreeCell(const std::shared_ptr<LevelsData::ShapeTemplate>& shapeTemplate);
    // Tutorial: slot k gets a piece of `shapes[k]`.
    void FillCellDecksWithShapes(const std::vector<std::shared_ptr<LevelsData::ShapeTemplate>>& shapes);

    // A piece object from the pool of `shapeObjectTemplate` (none without a template).
    engine::GameObject* TakeShapeObject() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Shape* MakeFixedShape(const std::shared_ptr<LevelsData::ShapeTemplate>& shapeTemplate);
    FieldManager* Field();
    Gameplay::ItemFactory* Factory();
};
} // namespace Tessel::Scripts::Gameplay::Managers
