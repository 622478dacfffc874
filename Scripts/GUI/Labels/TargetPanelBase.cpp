/*
 * Looks up the target manager before calling OnEnableInternal, so a panel's own setup can already
 * use targetManager.
 */
#include "Scripts/GUI/Labels/TargetPanelBase.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "engine/core/Scene.h"

namespace Tessel::Scripts::GUI::Labels
{
void TargetPanelBase::OnEnable()
{
    targetManager.Reset(engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true));
    OnEnableInternal();
}

void TargetPanelBase::OnDisable()
{
    OnDisableInternal();
}
} // namespace Tessel::Scripts::GUI::Labels
