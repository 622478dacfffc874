/*
 * Picks a background index when a level loads and shows its sprite. The last index is kept in the
 * GameManager when there is one, and otherwise in _shown.
 */
#include "Scripts/GUI/BackgroundChanger.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI
{
int BackgroundChanger::NextIndex(int last) const
{
    const int count = static_cast<int>(backgrounds.size());
    // No backgrounds give -1, which the caller takes as nothing to show; a single one gives 0.
    if (count <= 1) return count - 1;
    if (last < 0 || last >= count) return engine::Random::Range(0, count);
    // One draw over the others: a retry loop could never end with one background, and needs no luck here.
    const int pick = engine::Random::Range(0, count - 1);
    // Skips over last: with 4 backgrounds and last = 1 the draw is 0, 1 or 2, which becomes 0, 2
    // or 3.
    return pick >= last ? pick + 1 : pick;
}

void BackgroundChanger::OnLevelLoaded(LevelsData::Level& /*level*/)
{
    System::GameManager* manager = System::GameManager::instance();
    const int index = NextIndex(manager ? manager->GetLastBackgroundIndex() : _shown);
    if (index < 0) return;
    if (manager) manager->SetLastBackgroundIndex(index);
    _shown = index;
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(backgrounds[size_t(index)]);
}

void BackgroundChanger::DumpState(nlohmann::json& state) const
{
    state["backgroundIndex"] = _shown;
    state["backgroundCount"] = backgrounds.size();
}
} // namespace Tessel::Scripts::GUI
