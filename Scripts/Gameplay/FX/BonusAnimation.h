#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <functional>
#include <memory>

namespace engine
{
class Prefab;
}
namespace Tessel::Scripts::LevelsData
{
class BonusItemTemplate;
}
namespace Tessel::Scripts::Gameplay
{
class Bonus;
}

namespace Tessel::Scripts::Gameplay::FX
{
// A bonus flying from its cleared cell to its target's display: it hops a little away from the display,
// then flies straight in and sparkles where it lands.
class BonusAnimation : public engine::Component
{
public:
    static constexpr float kFlightScale = 2.0f;
    static constexpr float kHopDistance = 0.3f;
    static constexpr float kHopSeconds = 0.15f;
    static constexpr float kFlySeconds = 0.3f;

    engine::Vector2 targetPos{};
    engine::Vector3 originPos{};
    engine::WeakRef<Bonus> bonusItem;
    const engine::Prefab* sparkleTemplate = nullptr;
    std::function<void(const std::shared_ptr<LevelsData::BonusItemTemplate>&)> OnFinish;

    void Fill(const std::shared_ptr<LevelsData::BonusItemTemplate>& bonus);
    void MoveTo();
    void Finish();
    // Stops the flight where it is without landing (its level is gone).
    void Stop();
    bool flying() const { return _flying; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool _flying = false;
};
} // namespace Tessel::Scripts::Gameplay::FX
