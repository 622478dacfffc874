#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Image;
}

namespace Tessel::Scripts::GUI
{
// A pulsing outline: both images fade to half and back, endlessly, while the object shows.
class OutlineField : public engine::Component
{
public:
    static constexpr float kAlpha = 0.5f;
    static constexpr float kSeconds = 0.5f;

    engine::WeakRef<engine::Image> imageToFade;
    engine::WeakRef<engine::Image> imageToFade2;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Tessel::Scripts::GUI
