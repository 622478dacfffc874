#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Text;
}
namespace Tessel::Scripts::Gameplay
{
class ItemFactory;
}
namespace Tessel::Scripts::Gameplay::Managers
{
class CellDeckManager;
class FieldManager;
} // namespace Tessel::Scripts::Gameplay::Managers

namespace Tessel::Scripts::System
{
// Starts the game screen each time it opens, standing in for the level manager: builds the grid from the
// cached level and deals the first tray.
class GameScreenStarter : public engine::Component
{
public:
    engine::WeakRef<Gameplay::Managers::FieldManager> field;
    engine::WeakRef<Gameplay::Managers::CellDeckManager> cellDeck;
    engine::WeakRef<Gameplay::ItemFactory> itemFactory;
    // Names what is played: "Classic", "Timed" or "Level n".
    engine::WeakRef<engine::Text> caption;

    void StartLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Tessel::Scripts::System
