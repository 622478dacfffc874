#pragma once
#include "Scripts/GUI/Orientation/ObjectConfiguration.h"

namespace engine
{
class Transform;
}

namespace Tessel::Scripts::GUI::Orientation
{
// Something the orientation manager places for each orientation.
class IOrientationTransformable
{
public:
    virtual ~IOrientationTransformable() = default;
    virtual void ApplyConfiguration(const ObjectConfiguration& config) = 0;
    virtual engine::Transform* GetTransform() = 0;
};
} // namespace Tessel::Scripts::GUI::Orientation
