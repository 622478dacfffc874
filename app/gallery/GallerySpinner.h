#pragma once
#include "engine/core/Component.h"

// Keeps a torque on the wheel's body every physics step; angular drag settles it at a steady spin.
class GallerySpinner : public engine::Component
{
public:
    float torque = 2.0f;

protected:
    void FixedUpdate() override;
};
