#pragma once
#include "Scripts/Enums/EScreenStates.h"
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/WeakRef.h"
#include <vector>

namespace engine
{
class GameObject;
}

namespace Tessel::Scripts::Gameplay::Managers
{
// Owns the current screen and keeps its group of objects active: the main menu, the map, the game board, or
// the game board in its 3D presentation for Timed play.
class StateManager : public System::SingletonBehaviour<StateManager>
{
public:
    using Group = std::vector<engine::WeakRef<engine::GameObject>>;

    Group mainMenus;
    Group maps;
    Group games;
    Group games3D;

    Enums::EScreenStates CurrentState() const { return _currentState; }
    // Switches the screen: each group is active exactly when its screen is current. The game group is games3D
    // in Timed play with the 3D flag set, else games; the other game group is left as it is.
    void SetCurrentState(Enums::EScreenStates state);
    // Changes only the objects whose active flag differs from `isActive`.
    static void SetActiveState(const Group& objects, bool isActive);

    void DumpState(nlohmann::json& state) const override;

private:
    Enums::EScreenStates _currentState = Enums::EScreenStates::MainMenu;
};
} // namespace Tessel::Scripts::Gameplay::Managers
