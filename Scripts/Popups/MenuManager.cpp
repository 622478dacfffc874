#include "Scripts/Popups/MenuManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/routine/DelayedCall.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
namespace
{
// Until popups carry their own appearance delay, every delayed popup waits the shortest one.
constexpr float kAppearanceDelay = 0.01f;
} // namespace

const engine::Prefab* MenuManager::FindPopupTemplate(std::string_view name)
{
    if (name.empty()) return nullptr;
    return engine::Prefab::Find("Popups/" + std::string(name));
}

engine::GameObject* MenuManager::ShowPopup(const engine::Prefab* popupTemplate, ShowAction onShow,
                                           CloseAction onClose)
{
    if (!popupTemplate || !popupTemplate->valid()) return nullptr;
    engine::GameObject* popup = engine::Instantiate(*popupTemplate, gameObject());
    popupStack.push_back({engine::WeakRef<engine::GameObject>(popup), std::move(onClose)});
    // No show animation yet: the popup has appeared as soon as it exists.
    if (onShow) onShow();
    return popup;
}

void MenuManager::ShowPopupDelayed(const engine::Prefab* popupTemplate, ShowAction onShow,
                                   CloseAction onClose)
{
    if (!popupTemplate) return;
    engine::DelayedCall::Run(
        kAppearanceDelay,
        [this, popupTemplate, onShow = std::move(onShow), onClose = std::move(onClose)]
        { ShowPopup(popupTemplate, onShow, onClose); },
        this);
}

void MenuManager::ClosePopup(engine::GameObject* popup, Enums::EPopupResult result)
{
    for (auto it = popupStack.begin(); it != popupStack.end(); ++it)
    {
        if (it->popup.Get() != popup) continue;
        CloseAction onClose = std::move(it->onClose);
        popupStack.erase(it);
        if (popup) engine::Object::Destroy(popup);
        if (onClose) onClose(result);
        return;
    }
}

void MenuManager::CloseAllPopups()
{
    std::vector<Entry> open;
    open.swap(popupStack);
    for (Entry& entry : open)
        if (engine::GameObject* popup = entry.popup.Get()) engine::Object::Destroy(popup);
}

bool MenuManager::IsAnyPopupOpened() const
{
    for (const Entry& entry : popupStack)
        if (entry.popup) return true;
    return false;
}

engine::GameObject* MenuManager::GetLastPopup() const
{
    for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
        if (engine::GameObject* popup = it->popup.Get()) return popup;
    return nullptr;
}

void MenuManager::DumpState(nlohmann::json& state) const
{
    auto names = nlohmann::json::array();
    for (const Entry& entry : popupStack)
        if (const engine::GameObject* popup = entry.popup.Get()) names.push_back(popup->name());
    state["popupStack"] = std::move(names);
}
} // namespace Tessel::Scripts::Popups
