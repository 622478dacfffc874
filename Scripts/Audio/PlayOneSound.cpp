/*
 * Hands its clip to the shared player on enabling; without a player it stays silent.
 */
#include "Scripts/Audio/PlayOneSound.h"
#include "Scripts/Audio/SoundBase.h"

namespace Tessel::Scripts::Audio
{
void PlayOneSound::OnEnable()
{
    if (SoundBase* player = SoundBase::instance()) player->PlaySound(clip.Get());
}
} // namespace Tessel::Scripts::Audio
