/*
 * Turns entering an animation state into a delayed call on the button of the animated object. Read
 * takes the operation's name from the content, and OnStateEnter schedules the call that acts on
 * it.
 */
#include "Scripts/AnimationBehaviours/CallButtonMethod.h"
#include "Scripts/GUI/CustomButton.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/DelayedCall.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::AnimationBehaviours
{
void CallButtonMethod::Read(const nlohmann::json& fields)
{
    // A missing field keeps the value already held.
    exitMethod = fields.value("exitMethod", exitMethod);
}

void CallButtonMethod::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    auto* button = animator.gameObject()->GetComponent<GUI::CustomButton>();
    if (!button) return;
    // The button can be destroyed during the delay, so it is looked up again when the call runs.
    engine::WeakRef<GUI::CustomButton> target(button);
    // Copied so that the delayed call does not depend on this behaviour still existing.
    const std::string method = exitMethod;
    engine::DelayedCall::Run(
        kDelay,
        [target, method]
        {
            GUI::CustomButton* b = target.Get();
            if (!b) return;
            if (method == "Pressed")
                b->Pressed();
            else if (method == "Click")
                b->Click();
            else
                engine::Log::Warning("CustomButton has no operation '" + method + "'");
        },
        button);
}
} // namespace Tessel::Scripts::AnimationBehaviours
