/*
 * Shows one wheel segment's amount and winner light through weak references, which are checked on
 * each use, so a segment whose text or light is gone is skipped quietly.
 */
#include "Scripts/Popups/Reward/RewardVisual.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups::Reward
{
void RewardVisual::SetCount(int count)
{
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(count));
}

void RewardVisual::SetHighlighted(bool on)
{
    // The flag is kept even without a light, so DumpState still reports the winner.
    _highlighted = on;
    if (engine::GameObject* go = highlight.Get()) go->SetActive(on);
}

void RewardVisual::DumpState(nlohmann::json& state) const
{
    state["winner"] = _highlighted;
}
} // namespace Tessel::Scripts::Popups::Reward
