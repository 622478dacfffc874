#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::Popups
{
// Marks the coin counter that shows over the fader while a popup about coins is open.
class UIPanel : public engine::Component
{
};
} // namespace Tessel::Scripts::Popups
