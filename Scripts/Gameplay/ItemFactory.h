#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <set>
#include <vector>

namespace engine
{
class GameObject;
}
namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
class ShapeTemplate;
class Target;
} // namespace Tessel::Scripts::LevelsData
namespace Tessel::Scripts::Gameplay
{
class Shape;
}
namespace Tessel::Scripts::Gameplay::Managers
{
class FieldManager;
class CellDeckManager;
class TargetManager;
class LevelManager;
} // namespace Tessel::Scripts::Gameplay::Managers

namespace Tessel::Scripts::Gameplay
{
// The board's source of item kinds and piece layouts; picks the colour of new pieces (at random, or one
// colour per level) and assembles pieces (ItemFactoryShapes.cpp).
class ItemFactory : public engine::Component
{
public:
    using ShapeTemplateSet = std::set<std::shared_ptr<LevelsData::ShapeTemplate>>;

    std::vector<std::shared_ptr<LevelsData::ShapeTemplate>> shapes;
    std::vector<std::shared_ptr<LevelsData::ItemTemplate>> items;
    bool _oneColorMode = false;
    int _oneColor = 0;
    engine::WeakRef<Managers::FieldManager> field;
    engine::WeakRef<Managers::CellDeckManager> cellDeck;
    engine::WeakRef<Managers::TargetManager> targetManager;
    engine::WeakRef<Managers::LevelManager> levelManager;

    // Loads "Shapes" and "Items" once (Start, or the first call that needs them); a list already filled is
    // kept.
    void LoadContent();
    // Random kind from 1 .. count-1 (never the base kind 0), or the one colour in one-colour mode.
    std::shared_ptr<LevelsData::ItemTemplate> GetColor();
    // items[_oneColor], clamped to the list, whatever the mode.
    std::shared_ptr<LevelsData::ItemTemplate> GetOneColor();

    // Piece operations (ItemFactoryShapes.cpp).
    std::shared_ptr<LevelsData::ShapeTemplate> GetRandomShape();
    std::shared_ptr<LevelsData::ShapeTemplate> GetNonRepeatedShapeTemplate(ShapeTemplateSet* used);
    static int GetClassicScore();
    Shape* CreateRandomShape(ShapeTemplateSet* usedShapeTemplates, engine::GameObject* shapeObject);
    Shape* CreateRandomShapeFits(engine::GameObject* shapeObject, ShapeTemplateSet* usedShapes);
    void GenerateBonus(Shape* shapeObject, const std::vector<LevelsData::Target>& targets);

protected:
    void Start() override;

private:
    bool _loaded = false;
};
} // namespace Tessel::Scripts::Gameplay
