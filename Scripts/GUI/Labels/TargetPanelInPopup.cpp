/*
 * Fills a popup with copies of the entries registered at the target manager and pops them in by
 * scaling. Enabling makes the copies, at scale 0 when animate is set and at full size otherwise. A
 * separate call to AnimateTargets then grows them and reports through OnAnimationComplete, so the
 * copies must exist before it runs.
 */
#include "Scripts/GUI/Labels/TargetPanelInPopup.h"
#include "Scripts/GUI/Labels/TargetBonusGUIElement.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/System/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Tessel::Scripts::GUI::Labels
{
void TargetPanelInPopup::OnEnableInternal()
{
    _popup.Reset(gameObject()->GetComponentInParent<Popups::Popup>(true));
    if (!_popup) return;
    ShowTargets();
}

void TargetPanelInPopup::ShowTargets()
{
    Gameplay::Managers::TargetManager* manager = targetManager.Get();
    if (!manager) return;
    const Enums::EGameState status = System::EventManager::GameStatus();
    const bool won = status == Enums::EGameState::PreWin || status == Enums::EGameState::Win;
    for (const auto& [kind, entry] : manager->GetTargetGuiElements())
    {
        TargetGUIElement* copy = entry->MakeCopy(gameObject());
        if (!copy) continue;
        const float scale = animate ? 0.0f : kShownScale;
        copy->transform()->SetLocalScale({scale, scale, 1});
        // A win checks bonus entries whatever count they were copied with; the cast leaves other
        // kinds of entry as they are.
        if (won)
            if (auto* bonus = dynamic_cast<TargetBonusGUIElement*>(copy)) bonus->TargetCheck();
    }
}

void TargetPanelInPopup::AnimateTargets()
{
    const auto report = [this]
    {
        if (OnAnimationComplete) OnAnimationComplete();
    };
    std::vector<engine::Transform*> children;
    // Children already destroyed are left out, so the completion report can't hang on the tween of
    // one of them.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (engine::Transform* child = transform()->GetChild(i); child && !child->gameObject()->IsDestroyed())
            children.push_back(child);
    if (!animate || children.empty())
    {
        report();
        return;
    }
    // A tween may outlive the panel, so its callback holds a weak reference and does nothing once
    // the panel is gone.
    const engine::WeakRef<TargetPanelInPopup> self(this);
    for (size_t i = 0; i < children.size(); ++i)
    {
        auto tween = engine::Tween::Scale(children[i], kShownScale, kPopSeconds)
                         .SetEase(engine::Ease::OutBack)
                         .SetDelay(kPopStagger * static_cast<float>(i));
        // All tweens last equally long, so the one with the longest delay ends last and alone
        // reports. With 3 children the delays are 0, 0.01 and 0.02 seconds, and the report comes
        // after about 0.12.
        if (i + 1 == children.size())
            tween.OnComplete(
                [self]
                {
                    if (TargetPanelInPopup* panel = self.Get())
                        if (panel->OnAnimationComplete) panel->OnAnimationComplete();
                });
    }
}
} // namespace Tessel::Scripts::GUI::Labels
