/*
 * Steps through `clips` with a wrapping index that is checked before use and advanced after.
 */
#include "Scripts/Audio/UISoundSequence.h"
#include "Scripts/Audio/SoundBase.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Audio
{
void UISoundSequence::PlaySound()
{
    if (clips.empty()) return;
    // The array may have shrunk since the last call.
    if (_index < 0 || size_t(_index) >= clips.size()) _index = 0;
    if (SoundBase* player = SoundBase::instance()) player->PlaySound(clips[size_t(_index)].Get());
    // Advances even when no player exists. Three clips give 0, 1, 2, then 0 again.
    _index = int32_t((size_t(_index) + 1) % clips.size());
}

void UISoundSequence::DumpState(nlohmann::json& state) const
{
    state["soundIndex"] = _index;
    state["soundClips"] = clips.size();
}
} // namespace Tessel::Scripts::Audio
