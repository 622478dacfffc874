#pragma once
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include "engine/tween/Tween.h"
#include <vector>

namespace engine
{
class Slider;
class Transform;
} // namespace engine
namespace Tessel::Scripts::Gameplay::Managers
{
class TargetManager;
}

namespace Tessel::Scripts::GUI::Labels
{
// The score target's entry: a bar that fills with the points of every clearing move, the points made in a
// bubble that rides its handle, the score to reach beside it.
class TargetScoreGUIElement : public TargetGUIElement
{
public:
    static constexpr float kDefaultDuration = 0.5f;

    engine::WeakRef<engine::Transform> circleBack;
    engine::WeakRef<engine::Slider> scoreSlider;
    engine::WeakRef<engine::Text> totalText;
    engine::WeakRef<Gameplay::Managers::TargetManager> targetInstance;
    float duration = kDefaultDuration;
    engine::Tween currentTween;
    // A copy in a popup shows a score and never registers for the running target.
    bool registers = true;

    void Init(const std::vector<LevelsData::Target>& targets);
    void SetupScoreSlider(int maxValue);
    void UpdateScoreText(float value);
    void UpdateCount(int newCount, bool isTargetCompleted) override;
    void SetStartCount(int count, const LevelsData::Target& target) override;
    float BarValue() const;
    float BarMax() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyInto(TargetGUIElement& copy) const override;

private:
    int _listener = -1;
};
} // namespace Tessel::Scripts::GUI::Labels
