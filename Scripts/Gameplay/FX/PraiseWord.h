#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Sequence.h"

namespace engine
{
class Text;
class Transform;
} // namespace engine

namespace Tessel::Scripts::Gameplay::FX
{
// A praise word ("Great!") shown now and then after a clearing move: springs in with a small tilt, holds,
// drifts up and fades within the 1.5 s before the level manager releases it.
class PraiseWord : public engine::Component
{
public:
    static constexpr float kDuration = 1.35f;

    engine::WeakRef<engine::Text> text;
    // What scales and fades (the word and its shadow).
    engine::WeakRef<engine::Transform> body;

    bool isPlaying() const { return _sequence.IsActive(); }
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence _sequence;
};
} // namespace Tessel::Scripts::Gameplay::FX
