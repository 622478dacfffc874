#pragma once
#include "Scripts/Enums/EMapType.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace Tessel::Scripts::Map
{
// One form of the map: the object holding it and the map type it stands for.
struct MapTypeBinding
{
    engine::WeakRef<engine::GameObject> mapContainer;
    Enums::EMapType mapType = Enums::EMapType::Tiled;
};
} // namespace Tessel::Scripts::Map
