#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::GUI
{
// Scales a screen's portrait frame down, evenly, until it fits inside its parent, so a landscape window shows
// the whole screen (smaller) instead of cutting its top and bottom off.
class FrameFitter : public engine::Component
{
public:
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
} // namespace Tessel::Scripts::GUI
