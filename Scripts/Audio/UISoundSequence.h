#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <cstdint>
#include <vector>

namespace engine
{
class AudioClip;
}

namespace Tessel::Scripts::Audio
{
// Plays its clips one after another, one per call, from UI events or animations.
class UISoundSequence : public engine::Component
{
public:
    std::vector<engine::WeakRef<engine::AudioClip>> clips;

    void PlaySound();
    int32_t index() const { return _index; }

    void DumpState(nlohmann::json& state) const override;

private:
    int32_t _index = 0;
};
} // namespace Tessel::Scripts::Audio
