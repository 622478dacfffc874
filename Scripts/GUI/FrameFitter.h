#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::GUI
{
// Scales a screen's portrait frame down, evenly, until it fits inside its parent, so a landscape window shows
// the whole screen (smaller) instead of cutting its top and bottom off. With `fitTo` (a popup's card, centred
// in the frame) only that part has to fit, with `margin` round it: a card on a short, wide screen stays as
// large as the screen allows rather than shrinking with the whole tall frame.
class FrameFitter : public engine::Component
{
public:
    engine::WeakRef<engine::RectTransform> fitTo;
    float margin = 40;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
} // namespace Tessel::Scripts::GUI
