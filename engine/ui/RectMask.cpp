/*
 * Reports the mask's enabled flag in the state dump as `clips`.
 */
#include "engine/ui/RectMask.h"
#include <nlohmann/json.hpp>

namespace engine
{
void RectMask::DumpState(nlohmann::json& state) const
{
    state["clips"] = enabled();
}
} // namespace engine
