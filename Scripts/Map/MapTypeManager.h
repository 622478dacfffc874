#pragma once
#include "Scripts/Map/MapTypeBinding.h"
#include "Scripts/System/SingletonBehaviour.h"
#include <vector>

namespace Tessel::Scripts::Map
{
// Shows the map form the game settings choose and hides the other, each time the map screen opens.
class MapTypeManager : public System::SingletonBehaviour<MapTypeManager>
{
public:
    std::vector<MapTypeBinding> mapBindings;

    void ApplyMapType();
    // Chooses another form for this run (the settings in memory; nothing is stored) and shows it.
    void SwitchMapType(Enums::EMapType newMapType);
    // The settings' choice, Tiled without a game manager.
    static Enums::EMapType CurrentMapType();

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
};
} // namespace Tessel::Scripts::Map
