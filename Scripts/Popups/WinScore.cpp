/*
 * Fills in the final score by asking the target manager for the score target's on-screen element
 * and copying its text, so card and score bar agree. If either is not found, it shows 0.
 */
#include "Scripts/Popups/WinScore.h"
#include "Scripts/GUI/Labels/TargetGUIElement.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::Popups
{
void WinScore::Start()
{
    // A target assigned beforehand is kept; the asset is only the fallback.
    if (!scoreTarget)
        scoreTarget = engine::AssetDatabase::Load<LevelsData::TargetScriptable>("Targets/Score");
    const auto* targets = engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true);
    const GUI::Labels::TargetGUIElement* shown = targets ? targets->GuiElementOf(scoreTarget.get()) : nullptr;
    if (engine::Text* text = scoreText.Get()) text->SetText(shown ? shown->CountText() : "0");
}
} // namespace Tessel::Scripts::Popups
