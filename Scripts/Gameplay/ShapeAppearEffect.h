#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Image;
}

namespace Tessel::Scripts::Gameplay
{
// A soft ring that widens and fades where a piece enters its slot; plays each time it is taken from its pool.
class ShapeAppearEffect : public engine::Component
{
public:
    static constexpr float kDuration = 0.45f;
    static constexpr float kStartScale = 0.6f;
    static constexpr float kEndScale = 1.3f;
    static constexpr float kStartAlpha = 0.5f;

    engine::WeakRef<engine::Image> ring;

protected:
    void OnEnable() override;
};
} // namespace Tessel::Scripts::Gameplay
