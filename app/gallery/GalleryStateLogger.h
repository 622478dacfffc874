#pragma once
#include "engine/anim/StateMachineBehaviour.h"

// A state behaviour that says when its state is entered, and counts the entries (its field persists across
// them).
class GalleryStateLogger : public engine::StateMachineBehaviour
{
public:
    int entries = 0;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
