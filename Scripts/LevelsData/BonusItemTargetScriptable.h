#pragma once
#include "Scripts/LevelsData/TargetScriptable.h"

namespace Tessel::Scripts::LevelsData
{
// A target kind that counts one bonus kind.
class BonusItemTargetScriptable : public TargetScriptable
{
};
} // namespace Tessel::Scripts::LevelsData
