#pragma once
#include "Scripts/Enums/EPopupResult.h"
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/WeakRef.h"
#include <functional>
#include <string_view>
#include <vector>

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Popups
{
// The popup stack: opens popups from their templates over the game and reports how they closed.
class MenuManager : public System::SingletonBehaviour<MenuManager>
{
public:
    using ShowAction = std::function<void()>;
    using CloseAction = std::function<void(Enums::EPopupResult)>;

    // The template "Popups/" + `name`, or none (no name, or no such template).
    static const engine::Prefab* FindPopupTemplate(std::string_view name);

    // Opens a popup from `popupTemplate` on top of the stack; none without a template.
    engine::GameObject* ShowPopup(const engine::Prefab* popupTemplate, ShowAction onShow = {},
                                  CloseAction onClose = {});
    // Opens it after its appearance delay.
    void ShowPopupDelayed(const engine::Prefab* popupTemplate, ShowAction onShow = {},
                          CloseAction onClose = {});
    // Takes `popup` off the stack and reports `result` to its opener.
    void ClosePopup(engine::GameObject* popup, Enums::EPopupResult result);
    void CloseAllPopups();
    bool IsAnyPopupOpened() const;
    // The popup on top, or none.
    engine::GameObject* GetLastPopup() const;

    void DumpState(nlohmann::json& state) const override;

private:
    struct Entry
    {
        engine::WeakRef<engine::GameObject> popup;
        CloseAction onClose;
    };
    std::vector<Entry> popupStack;
};
} // namespace Tessel::Scripts::Popups
