#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class TimelinePlayer;
}

namespace Tessel::Scripts::AnimationBehaviours
{
// Once the timeline on its object has played to its end, takes the timeline off the player and stops it, so
// nothing it bound stays held.
class ClearDirectorBindingsAfterStop : public engine::Component
{
public:
    engine::WeakRef<engine::TimelinePlayer> timelineDirector;
    bool timelineFinished = false;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _wasPlaying = false;
};
} // namespace Tessel::Scripts::AnimationBehaviours
