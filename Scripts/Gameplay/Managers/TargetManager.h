#pragma once
#include "Scripts/Gameplay/Model/TargetTally.h"
#include "Scripts/LevelsData/Target.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/pool/ObjectPool.h"
#include <map>
#include <memory>
#include <vector>

namespace engine
{
class Prefab;
class Routine;
class Transform;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class BonusItemTemplate;
class Level;
class TargetScriptable;
} // namespace Tessel::Scripts::LevelsData
namespace Tessel::Scripts::Gameplay
{
class Cell;
}
namespace Tessel::Scripts::Gameplay::FX
{
class BonusAnimation;
}
namespace Tessel::Scripts::GUI::Labels
{
class TargetGUIElement;
}

namespace Tessel::Scripts::Gameplay::Managers
{
// The loaded level's targets. The rules' tally (`Model::TargetTally`) counts a cleared bonus at once and
// decides the win; the panel's copy counts it down when its flying bonus lands there, the score target by
// the points of every clearing move.
class TargetManager : public engine::Component
{
public:
    using LevelPtr = std::shared_ptr<LevelsData::Level>;
    using Kind = const LevelsData::TargetScriptable*;
    using Line = std::vector<Cell*>;
    using BonusPool = engine::ObjectPool<engine::WeakRef<FX::BonusAnimation>>;

    static constexpr float kLaunchDelay = 0.1f;
    static constexpr float kLaunchStagger = 0.04f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.1f;

    LevelPtr level;
    const engine::Prefab* bonusAnimationTemplate = nullptr;
    const engine::Prefab* targetPanel = nullptr;
    engine::WeakRef<engine::Transform> targetParent;
    engine::WeakRef<engine::Transform> fxPool;
    std::shared_ptr<BonusPool> bonusAnimationPool;

    void OnLevelLoaded(const LevelPtr& obj);
    void RegisterTargetGuiElement(Kind target, GUI::Labels::TargetGUIElement* targetGuiElement);
    void UpdateTargetCount(const LevelsData::Target& target);
    static bool IsTargetCompleted(const LevelsData::Target& target) { return target.amount <= 0; }
    // The panel's running targets: a bonus counts once it has landed there.
    const std::vector<LevelsData::Target>& GetTargets() const { return _levelTargetInstance; }
    // The same targets with what the rules still want of each (a cleared bonus counts while it flies): what
    // the deal and the hint read.
    const std::vector<LevelsData::Target>& WantedTargets() const { return _wanted; }
    const Model::TargetTally& Progress() const { return _progress; }
    // The rules' decision: every running target is met.
    bool TargetsMet() const { return _progress.Met(); }
    // Display entries by target kind, in the order they registered.
    std::vector<std::pair<Kind, GUI::Labels::TargetGUIElement*>> GetTargetGuiElements() const;
    GUI::Labels::TargetGUIElement* GuiElementOf(Kind target) const;
    // Starts a flying bonus for every bonus of the cleared lines that a target wants (read now, while the
    // bonuses are still in the cells); they launch one after another once the clearing has begun.
    // The rules count those bonuses at once.
    void AnimateTarget(const std::vector<Line>& lines);
    void UpdateScoreTarget(int score);
    // Every entry of the panel is met (bonuses still on their way do not count yet).
    bool IsLevelComplete() const;
    // The rules' decision, TargetsMet(); raises LevelAboutToComplete when true.
    bool WillLevelBeComplete() const;
    bool IsAnimationPlaying() const { return !_bonusAnimations.empty(); }
    // What is still missing, one "3 Stars" or "40 points" per unmet target, as the rules count it.
    std::vector<std::string> MissingTargets() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Flight
    {
        engine::WeakRef<FX::BonusAnimation> bonus;
        Kind kind = nullptr;
    };
    engine::Routine LaunchFlights(int loadId);
    void Land(FX::BonusAnimation* bonus, Kind kind, int loadId);
    // Puts every flying bonus back in its pool without counting it: its level is gone.
    void DropFlights();
    LevelsData::Target* RunningTarget(Kind kind);
    void Pulse(engine::Transform* entry) const;
    // The tally's kind of a bonus: its index among the level's bonus kinds, -1 for one no target wants.
    int TallyKind(const LevelsData::BonusItemTemplate* bonus) const;
    void SyncWanted();

    std::vector<LevelsData::Target> _levelTargetInstance;
    Model::TargetTally _progress;
    // Entry by entry as _levelTargetInstance, with the tally's amounts.
    std::vector<LevelsData::Target> _wanted;
    std::vector<const LevelsData::BonusItemTemplate*> _bonusKinds;
    std::vector<std::pair<Kind, engine::WeakRef<GUI::Labels::TargetGUIElement>>> _targetGuiElements;
    std::vector<Flight> _bonusAnimations;
    engine::WeakRef<engine::GameObject> _panel;
    int _loadId = 0;
};
} // namespace Tessel::Scripts::Gameplay::Managers
