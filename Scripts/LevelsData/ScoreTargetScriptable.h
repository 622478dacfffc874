#pragma once
#include "Scripts/LevelsData/TargetScriptable.h"

namespace Tessel::Scripts::LevelsData
{
// The score target kind.
class ScoreTargetScriptable : public TargetScriptable
{
};
} // namespace Tessel::Scripts::LevelsData
