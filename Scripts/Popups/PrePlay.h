#pragma once
#include "Scripts/Popups/Banner.h"
#include <string>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The banner before play: the level's number and its goals.
class PrePlay : public Banner
{
public:
    engine::WeakRef<engine::Text> titleText;

    // "Level 3" in the current language.
    static std::string LevelTitle(int level);

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
