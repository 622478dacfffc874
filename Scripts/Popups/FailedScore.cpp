/*
 * Puts a copy of the score target's on-screen element into the lost card when it starts. The
 * element is looked up through the TargetManager by the "Targets/Score" asset.
 */
#include "Scripts/Popups/FailedScore.h"
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Tessel::Scripts::Popups
{
void FailedScore::Start()
{
    engine::Transform* place = scorePosition.Get();
    const auto* targets = engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true);
    const auto kind = engine::AssetDatabase::Load<LevelsData::TargetScriptable>("Targets/Score");
    const GUI::Labels::TargetGUIElement* shown = targets ? targets->GuiElementOf(kind.get()) : nullptr;
    // With no place on the card, no manager or no element for that target, the card goes without a
    // bar.
    if (!place || !shown) return;
    // The copy shows the bar as it stands and never counts again.
    shown->MakeCopy(place->gameObject());
}
} // namespace Tessel::Scripts::Popups
