#pragma once
#include "Scripts/Popups/Popup.h"
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/WeakRef.h"
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine
{
class Prefab;
class Transform;
} // namespace engine

namespace Tessel::Scripts::Popups
{
class Fader;

// The popup stack: opens popups from their templates over any screen, dims what lies behind the top one, and
// lets only the top one take input.
class MenuManager : public System::SingletonBehaviour<MenuManager>
{
public:
    using ShowAction = Popup::ShowAction;
    using CloseAction = Popup::CloseAction;

    engine::WeakRef<Fader> fader;
    // Where popups are created; the manager's own object when none.
    engine::WeakRef<engine::Transform> uiSurface;

    // The template "Popups/" + `name`, or none (no name, or no such template).
    static const engine::Prefab* FindPopupTemplate(std::string_view name);

    // A new popup from `popupTemplate` on top of the stack; none without a template.
    Popup* ShowPopup(const engine::Prefab* popupTemplate, ShowAction onShow = {}, CloseAction onClose = {});
    // The open popup whose class is named after the path's last part, or a new one from the template there.
    Popup* ShowPopup(std::string_view pathWithType, ShowAction onShow = {}, CloseAction onClose = {});
    // "Popups/" + T's name unless a T is open already.
    template <class T> T* ShowPopup(ShowAction onShow = {}, CloseAction onClose = {})
    {
        for (const auto& entry : popupStack)
            if (auto* open = dynamic_cast<T*>(entry.Get())) return open;
        return dynamic_cast<T*>(
            ShowPopup(PathOf(ClassName(typeid(T))), std::move(onShow), std::move(onClose)));
    }
    // Opens after the template's appearance delay (its popup then waits that delay once more before it
    // shows); the fader starts at once for a popup that fades.
    void ShowPopupDelayed(const engine::Prefab* popupTemplate, ShowAction onShow = {},
                          CloseAction onClose = {});

    // A popup finished closing: off the stack, the one below shown again, the fader cleared when none is
    // left.
    void ClosePopup(Popup* popupClose);
    // A popup starts closing.
    void OnBeforeCloseAction(Popup* popup);
    void CloseAllPopups();

    template <class T> T* GetPopupOpened() const
    {
        for (const auto& entry : popupStack)
            if (Popup* open = entry.Get(); open && typeid(*open) == typeid(T)) return static_cast<T*>(open);
        return nullptr;
    }
    bool IsAnyPopupOpened() const;
    // The popup on top, or none.
    Popup* GetLastPopup() const;
    // Open popups, bottom first.
    std::vector<Popup*> Stack() const;

    void FadeIn(float fadeAlpha, std::function<void()> action = {});
    void FadeOut();

    // The unqualified class name of a popup type ("Failed" for Tessel::Scripts::Popups::Failed).
    static std::string ClassName(const std::type_info& type);
    static std::string PathOf(const std::string& className) { return "Popups/" + className; }

    void DumpState(nlohmann::json& state) const override;

private:
    Popup* Build(const engine::Prefab& popupTemplate);
    void Push(Popup* popup);
    Popup* Open(const engine::Prefab& popupTemplate);
    void Prune();

    std::vector<engine::WeakRef<Popup>> popupStack;
    // Built by ShowPopupDelayed, off until their delay has passed.
    std::vector<engine::WeakRef<Popup>> _waiting;
};
} // namespace Tessel::Scripts::Popups
