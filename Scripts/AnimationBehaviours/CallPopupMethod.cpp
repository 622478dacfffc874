/*
 * Turns entering an animation state into an immediate call on the popup of the animated object.
 * Read stores the operation's name, and OnStateEnter finds it in a table of member functions and
 * runs the match.
 */
#include "Scripts/AnimationBehaviours/CallPopupMethod.h"
#include "Scripts/Popups/Popup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void CallPopupMethod::Read(const nlohmann::json& fields)
{
    methodName = fields.value("methodName", methodName);
}

void CallPopupMethod::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    auto* popup = animator.gameObject()->GetComponent<Popups::Popup>();
    // An object without a popup is passed over silently, while an unknown name is logged.
    if (!popup) return;
    using Popups::Popup;
    // Built once, on first use, and shared by every behaviour of this class. Content can reach
    // only the operations listed here, so a new one needs its own entry.
    static const std::map<std::string, void (Popup::*)(), std::less<>> operations = {
        {"ShowAnimationSound", &Popup::ShowAnimationSound},
        {"AfterShowAnimation", &Popup::AfterShowAnimation},
        {"CloseAnimationSound", &Popup::CloseAnimationSound},
        {"AfterHideAnimation", &Popup::AfterHideAnimation},
        {"Close", &Popup::Close},
        {"Hide", &Popup::Hide},
    };
    const auto it = operations.find(methodName);
    if (it == operations.end())
    {
        engine::Log::Warning("Popup has no operation '" + methodName + "'");
        return;
    }
    (popup->*(it->second))();
}
} // namespace Tessel::Scripts::AnimationBehaviours
