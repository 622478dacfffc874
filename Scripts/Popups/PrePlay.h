#pragma once
#include "Scripts/Popups/Banner.h"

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

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
