/*
 * Builds the keys that end in a mode's name or a skin's number, such as "Skin3" for index 3.
 */
#include "Scripts/System/PrefKeys.h"

namespace Tessel::Scripts::System
{
std::string PrefKeys::GameStateKey(Enums::EGameMode mode)
{
    return std::string(GameStatePrefix) + std::string(Enums::ToString(mode));
}

std::string PrefKeys::SkinKey(int skinIndex)
{
    return std::string(SkinPrefix) + std::to_string(skinIndex);
}
} // namespace Tessel::Scripts::System
