#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Image;
}

namespace Tessel::Scripts::Gameplay::FX
{
// The burst where a flying bonus lands: a star that swells and fades, then goes back to its pool.
class BonusSparkle : public engine::Component
{
public:
    static constexpr float kSeconds = 0.35f;
    engine::WeakRef<engine::Image> image;

protected:
    void OnEnable() override;
};
} // namespace Tessel::Scripts::Gameplay::FX
