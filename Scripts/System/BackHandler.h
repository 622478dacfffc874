#pragma once
#include "Scripts/Enums/EScreenStates.h"
#include "engine/core/Component.h"

namespace Tessel::Scripts::System
{
// The device's back key (Escape on a keyboard): closes the top popup, pauses a game, or goes back a screen.
class BackHandler : public engine::Component
{
public:
    enum class Action
    {
        OpenSettings,  // in a game with no popup open: the pause popup
        Exit,          // elsewhere with no popup open: back a screen (the quit popup on the main menu)
        CloseTopPopup, // the top popup's close button, as if pressed
        Ignore,        // the top popup has no close button
    };

    // What a back press does on `screen`.
    static Action Decide(Enums::EScreenStates screen, bool anyPopupOpen, bool topHasCloseButton);

    // The game manager's MainMenu().
    void Exit();

protected:
    void Update() override;
};
} // namespace Tessel::Scripts::System
