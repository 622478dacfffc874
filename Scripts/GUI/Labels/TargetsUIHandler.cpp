/*
 * Chooses which score display a level shows. OnLevelLoaded stores the level type, fills in missing
 * Classic and Timed labels from the scene's mode handlers, then switches each label on or off.
 * ShownLabel and DumpState report the result.
 */
#include "Scripts/GUI/Labels/TargetsUIHandler.h"
#include "Scripts/Gameplay/ClassicModeHandler.h"
#include "Scripts/Gameplay/TimedModeHandler.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI::Labels
{
using Enums::EGameMode;
using Enums::ELevelType;

void TargetsUIHandler::OnLevelLoaded(ELevelType levelTypeElevelType)
{
    _type = levelTypeElevelType;
    // The scene is searched only while the label is unset, so a label that is already named is
    // kept.
    if (!ClassicModeLabel)
        if (auto* keeper = engine::FindObjectOfType<Gameplay::ClassicModeHandler>(true))
            ClassicModeLabel = keeper->display;
    if (!TimedModeLabel)
        if (auto* keeper = engine::FindObjectOfType<Gameplay::TimedModeHandler>(true))
            TimedModeLabel = keeper->display;
    const EGameMode mode = System::GameDataManager::GetGameMode();
    const bool classic = levelTypeElevelType == ELevelType::Classic;
    // Missing labels are skipped, and SetActive is called only when the state really changes.
    const auto show = [](const engine::WeakRef<engine::GameObject>& label, bool on)
    {
        if (engine::GameObject* go = label.Get(); go && go->activeSelf() != on) go->SetActive(on);
    };
    show(ScoreLabel, levelTypeElevelType == ELevelType::Score);
    show(TargetsLabel, levelTypeElevelType == ELevelType::CollectItems);
    // Classic and Timed play share the level type Classic, so the game mode has to tell them
    // apart.
    show(ClassicModeLabel, classic && mode == EGameMode::Classic);
    show(TimedModeLabel, classic && mode == EGameMode::Timed);
}

// The first active label in this order wins. It checks activeSelf, so an inactive parent makes no
// difference.
std::string TargetsUIHandler::ShownLabel() const
{
    const auto on = [](const engine::WeakRef<engine::GameObject>& label)
    { return label && label->activeSelf(); };
    if (on(ScoreLabel)) return "ScoreLabel";
    if (on(TargetsLabel)) return "TargetsLabel";
    if (on(ClassicModeLabel)) return "ClassicModeLabel";
    if (on(TimedModeLabel)) return "TimedModeLabel";
    return {};
}

void TargetsUIHandler::DumpState(nlohmann::json& state) const
{
    state["levelType"] = std::string(Enums::ToString(_type));
    state["shownLabel"] = ShownLabel();
}
} // namespace Tessel::Scripts::GUI::Labels
