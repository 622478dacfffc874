#pragma once

namespace Tessel::Scripts::AnimationBehaviours
{
// Names the game's state behaviours so animation controllers in the content can attach them.
class AnimationBehaviourTypes
{
public:
    static void RegisterAll();
};
} // namespace Tessel::Scripts::AnimationBehaviours
