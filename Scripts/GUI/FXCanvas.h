#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::GUI
{
// Marks the layer over every screen where flying icons and floating texts are drawn.
class FXCanvas : public engine::Component
{
};
} // namespace Tessel::Scripts::GUI
