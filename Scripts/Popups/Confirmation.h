#pragma once
#include "Scripts/Popups/Popup.h"
#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// A yes-or-no question: the opener's close callback hears Yes from the yes button and No from the close
// button (and the back key).
class Confirmation : public Popup
{
public:
    engine::WeakRef<GUI::CustomButton> yesButton;
    engine::WeakRef<engine::Text> question;

    void Yes();
    void No();
    // The question shown, as it is.
    void SetQuestion(const std::string& text);

    // Asks `text` (the language tables' entry under `key`, else `fallback`) over whatever shows; `answer`
    // hears true for Yes and false for No. With no popup layer to ask on, the answer is yes at once.
    static Confirmation* Ask(std::string_view key, std::string_view fallback,
                             std::function<void(bool)> answer);
    static Confirmation* AskText(const std::string& text, std::function<void(bool)> answer);

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
