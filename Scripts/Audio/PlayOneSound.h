#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class AudioClip;
}

namespace Tessel::Scripts::Audio
{
// Plays its clip on the sound player each time it is enabled.
class PlayOneSound : public engine::Component
{
public:
    engine::WeakRef<engine::AudioClip> clip;

protected:
    void OnEnable() override;
};
} // namespace Tessel::Scripts::Audio
