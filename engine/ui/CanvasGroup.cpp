/*
 * Stores opacity and input switches for a subtree and combines them on request by walking up from
 * an object, so nothing is cached per child.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine
{
void CanvasGroup::SetAlpha(float a)
{
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    // An unchanged alpha, after clamping, neither marks the subtree nor signals.
    if (alpha == _alpha) return;
    ChangeSerial::BumpLook(gameObject(), ChangeSerial::Reach::Subtree);
    _alpha = alpha;
    // Sent after the value is stored, so listeners reading alpha() see the new one.
    if (!onAlphaChanged.empty()) onAlphaChanged.Invoke(alpha);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go)
{
    Effect e;
    for (const GameObject* g = go; g; g = g->parent())
    {
        const CanvasGroup* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        e.alpha *= group->_alpha;
        e.interactable = e.interactable && group->_interactable;
        e.blocksRaycasts = e.blocksRaycasts && group->_blocksRaycasts;
        // Stops only after this group's own values are counted.
        if (group->_ignoreParentGroups) break;
    }
    return e;
}

void CanvasGroup::DumpState(nlohmann::json& state) const
{
    state["alpha"] = _alpha;
    state["interactable"] = _interactable;
    state["blocksRaycasts"] = _blocksRaycasts;
}
} // namespace engine
