#pragma once
#include "engine/assets/DataAsset.h"

namespace Tessel::Scripts::Settings
{
// The common base of the game's settings assets ("Settings/" + type name).
class SettingsBase : public engine::DataAsset
{
};
} // namespace Tessel::Scripts::Settings
