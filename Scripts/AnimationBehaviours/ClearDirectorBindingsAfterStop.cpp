#include "Scripts/AnimationBehaviours/ClearDirectorBindingsAfterStop.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"

namespace Tessel::Scripts::AnimationBehaviours
{
void ClearDirectorBindingsAfterStop::Awake()
{
    if (!timelineDirector.Get()) timelineDirector.Reset(gameObject()->GetComponent<engine::TimelinePlayer>());
}

void ClearDirectorBindingsAfterStop::Update()
{
    engine::TimelinePlayer* player = timelineDirector.Get();
    if (timelineFinished || !player || !player->playableAsset()) return;
    // A timeline that does not hold its last frame stops by itself and rewinds: that is its end too.
    const bool ranOut =
        _wasPlaying && !player->isPlaying() && player->wrapMode == engine::TimelinePlayer::WrapMode::None;
    _wasPlaying = player->isPlaying();
    if (player->time() < player->duration() && !ranOut) return;
    timelineFinished = true;
    player->SetPlayableAsset(nullptr);
    player->Stop();
}
} // namespace Tessel::Scripts::AnimationBehaviours
