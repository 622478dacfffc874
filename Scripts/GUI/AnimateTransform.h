#pragma once
#include "Scripts/GUI/Move.h"
#include "Scripts/GUI/Rotate.h"
#include "Scripts/GUI/Scale.h"
#include "Scripts/GUI/Size.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::GUI
{
// Simple UI motion set up as data (a pulsing button, a swaying icon): each channel with a non-zero target
// starts from its start value when the object shows and stops when it hides.
class AnimateTransform : public engine::Component
{
public:
    Move position;
    Rotate rotation;
    Scale scale;
    Size sizeDelta;
    engine::WeakRef<engine::RectTransform> uiRect;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Tessel::Scripts::GUI
