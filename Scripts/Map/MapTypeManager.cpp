/*
 * Keeps just the containers bound to the settings' map type active. The choice is read from the
 * game settings each time and never cached here, so enabling the object or switching the type goes
 * through the same pass over the bindings.
 */
#include "Scripts/Map/MapTypeManager.h"
#include "Scripts/System/GameManager.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Map
{
using Enums::EMapType;

EMapType MapTypeManager::CurrentMapType()
{
    const System::GameManager* manager = System::GameManager::instance();
    return manager && manager->GameSettings ? manager->GameSettings->mapType : EMapType::Tiled;
}

void MapTypeManager::OnEnable()
{
    ApplyMapType();
}

void MapTypeManager::ApplyMapType()
{
    const EMapType chosen = CurrentMapType();
    for (const MapTypeBinding& binding : mapBindings)
        if (engine::GameObject* container = binding.mapContainer.Get())
            container->SetActive(binding.mapType == chosen);
}

void MapTypeManager::SwitchMapType(EMapType newMapType)
{
    // Without a game manager or its settings the new type is dropped, and ApplyMapType below shows
    // Tiled.
    if (System::GameManager* manager = System::GameManager::instance(); manager && manager->GameSettings)
        manager->GameSettings->mapType = newMapType;
    ApplyMapType();
}

void MapTypeManager::DumpState(nlohmann::json& state) const
{
    state["mapType"] = std::string(Enums::ToString(CurrentMapType()));
}
} // namespace Tessel::Scripts::Map
