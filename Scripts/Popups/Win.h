#pragma once
#include "Scripts/Popups/Popup.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The won level's card: Next plays the following level while there is one (else back to the map), the close
// button goes to the map.
class Win : public Popup
{
public:
    engine::WeakRef<GUI::CustomButton> nextLevelButton;
    engine::WeakRef<engine::Text> titleText;

    void NextLevel();
    // The number of the level after the one just won, or 0 when it does not exist.
    static int NextLevelNumber();

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
