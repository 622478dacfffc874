/*
 * Rebuilds the row of target entries on each enable: it destroys the old ones, makes one for each
 * level target that has an amount and a kind, and registers them with the target manager. The list
 * of kind and entry pairs links these steps, so OnLevelLoaded has to run before RegisterTargets.
 */
#include "Scripts/GUI/Labels/TargetPanel.h"
#include "Scripts/GUI/Labels/TargetBonusGUIElement.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace Tessel::Scripts::GUI::Labels
{
void TargetPanel::OnEnableInternal()
{
    for (const auto& [kind, entry] : _list)
        if (TargetBonusGUIElement* e = entry.Get()) engine::Object::Destroy(e->gameObject());
    _list.clear();
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    if (!level) return;
    // OnLevelLoaded only appends to the list, so without the clearing above a second enable would
    // double the row.
    OnLevelLoaded(level->GetCurrentLevel());
    RegisterTargets();
}

void TargetPanel::OnLevelLoaded(const std::shared_ptr<LevelsData::Level>& level)
{
    if (!level || !targetTemplate || !targetTemplate->valid()) return;
    for (const LevelsData::Target& target : level->targetInstance)
    {
        if (target.amount == 0 || !target.targetScriptable) continue;
        engine::GameObject* go = engine::Instantiate(*targetTemplate, gameObject());
        auto* entry = go ? go->GetComponent<TargetBonusGUIElement>() : nullptr;
        if (!entry) continue;
        // MakeCopy returns null for an entry without a source, so a popup would leave this target
        // out if it were not set.
        entry->source = targetTemplate;
        entry->FillElement(target.targetScriptable->bonusItem, target.amount);
        _list.emplace_back(target.targetScriptable.get(), entry);
    }
}

void TargetPanel::RegisterTargets()
{
    Gameplay::Managers::TargetManager* manager = targetManager.Get();
    if (!manager) return;
    for (const auto& [kind, entry] : _list)
        manager->RegisterTargetGuiElement(kind, entry.Get());
}
} // namespace Tessel::Scripts::GUI::Labels
