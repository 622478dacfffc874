#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <string>

namespace engine
{
class Animator;
class Text;
} // namespace engine

namespace Tessel::Scripts::Gameplay::FX
{
// The floating combo count ("x3"). Its animator plays the appearance (pop, rise, fade) each time the object
// is activated, so a pooled copy replays it on every take.
class ComboText : public engine::Component
{
public:
    // The appearance's state and its length in seconds (shorter than the 0.75 s the text lives).
    static constexpr const char* kAppearState = "Appear";
    static constexpr float kAppearDuration = 0.7f;

    engine::WeakRef<engine::Text> text;
    engine::WeakRef<engine::Text> shadowText;
    engine::WeakRef<engine::Animator> animator;

    void SetText(int comboCount);
    void Show(int comboCount) { SetText(comboCount); }

    static std::string Format(int comboCount) { return "x" + std::to_string(comboCount); }
    // Whether the appearance is still running.
    bool isPlaying() const;
    void DumpState(nlohmann::json& state) const override;
};
} // namespace Tessel::Scripts::Gameplay::FX
