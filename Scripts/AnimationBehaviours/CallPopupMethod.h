#pragma once
#include "engine/anim/StateMachineBehaviour.h"
#include <string>

namespace Tessel::Scripts::AnimationBehaviours
{
// On entering its state, runs the named operation of the popup on the animated object at once (the show and
// hide animations call the popup's sound and after-animation steps).
class CallPopupMethod : public engine::StateMachineBehaviour
{
public:
    std::string methodName;

    void Read(const nlohmann::json& fields) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
} // namespace Tessel::Scripts::AnimationBehaviours
