#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Sequence.h"
#include <string>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Gameplay::FX
{
// The floating points of a clearing move ("+40"): pops in where the level manager puts it, rises and fades
// before the level manager releases it (0.75 s).
class ScoreText : public engine::Component
{
public:
    static constexpr float kRise = 90;
    static constexpr float kDuration = 0.7f;

    engine::WeakRef<engine::Text> scoreText;
    // A darker copy under the text, offset downwards; follows the text.
    engine::WeakRef<engine::Text> shadowText;

    // Moves the text to the world `position` and shows "+" and the value, centred.
    void ShowScore(int value, const engine::Vector3& position);

    static std::string Format(int value) { return "+" + std::to_string(value); }
    bool isPlaying() const { return _sequence.IsActive(); }
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnDisable() override;

private:
    engine::Sequence _sequence;
};
} // namespace Tessel::Scripts::Gameplay::FX
