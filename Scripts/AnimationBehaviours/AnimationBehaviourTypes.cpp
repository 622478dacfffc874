/*
 * Ties each behaviour class listed here to a text name, so that a behaviour named in data can be
 * matched to its class.
 */
#include "Scripts/AnimationBehaviours/AnimationBehaviourTypes.h"
#include "Scripts/AnimationBehaviours/CallButtonMethod.h"
#include "Scripts/AnimationBehaviours/CallPopupMethod.h"
#include "Scripts/AnimationBehaviours/RandomDelayBeforeStart.h"
#include "Scripts/AnimationBehaviours/RandomTransitionBehaviour.h"
#include "Scripts/AnimationBehaviours/RandomWaitTime.h"
#include "Scripts/AnimationBehaviours/RandomizedState.h"

namespace Tessel::Scripts::AnimationBehaviours
{
// Has to run before one of these behaviours is looked up by name.
void AnimationBehaviourTypes::RegisterAll()
{
    using engine::StateMachineBehaviour;
    // The string, not the C++ type, is the key that content uses, so renaming a class must leave
    // its string as it is.
    StateMachineBehaviour::Register<CallButtonMethod>("CallButtonMethod");
    StateMachineBehaviour::Register<CallPopupMethod>("CallPopupMethod");
    StateMachineBehaviour::Register<DelayBeforeStart>("DelayBeforeStart");
    StateMachineBehaviour::Register<RandomDelayBeforeStart>("RandomDelayBeforeStart");
    StateMachineBehaviour::Register<RandomizedState>("RandomizedState");
    StateMachineBehaviour::Register<RandomTransitionBehaviour>("RandomTransitionBehaviour");
    StateMachineBehaviour::Register<RandomWaitTime>("RandomWaitTime");
}
} // namespace Tessel::Scripts::AnimationBehaviours
