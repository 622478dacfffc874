#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Fader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/routine/DelayedCall.h"
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
const engine::Prefab* MenuManager::FindPopupTemplate(std::string_view name)
{
    if (name.empty()) return nullptr;
    return engine::Prefab::Find(PathOf(std::string(name)));
}

std::string MenuManager::ClassName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void MenuManager::Prune()
{
    std::erase_if(popupStack, [](const engine::WeakRef<Popup>& entry) { return !entry; });
}

Popup* MenuManager::Build(const engine::Prefab& popupTemplate)
{
    engine::Transform* surface = uiSurface.Get();
    engine::GameObject* parent = surface ? surface->gameObject() : gameObject();
    engine::GameObject* go = engine::Instantiate(popupTemplate, parent);
    if (!go) return nullptr;
    // A copy is named after its template's path ("Popups/Settings(Clone)"); a slash in a name would hide the
    // popup from path look-ups ("Canvas/Popups/Settings(Clone)/Frame/Card/Close").
    if (const size_t slash = go->name().rfind('/'); slash != std::string::npos)
        go->SetName(go->name().substr(slash + 1));
    Popup* popup = go->GetComponent<Popup>();
    // A template without a popup of its own still opens, closes and reports like one.
    if (!popup) popup = go->AddComponent<Popup>();
    return popup;
}

void MenuManager::Push(Popup* popup)
{
    Prune();
    if (!popupStack.empty()) popupStack.back()->Hide();
    popupStack.emplace_back(popup);
}

Popup* MenuManager::Open(const engine::Prefab& popupTemplate)
{
    Popup* popup = Build(popupTemplate);
    if (popup) Push(popup);
    return popup;
}

Popup* MenuManager::ShowPopup(const engine::Prefab* popupTemplate, ShowAction onShow, CloseAction onClose)
{
    if (!popupTemplate || !popupTemplate->valid()) return nullptr;
    Popup* popup = Open(*popupTemplate);
    if (!popup) return nullptr;
    if (Fader* f = fader.Get(); f && popup->fade) f->FadeIn(Fader::maxValue, popup->fadeInDuration);
    popup->InitDelayedShow(std::move(onShow), std::move(onClose));
    return popup;
}

Popup* MenuManager::ShowPopup(std::string_view pathWithType, ShowAction onShow, CloseAction onClose)
{
    const size_t slash = pathWithType.rfind('/');
    const std::string_view className =
        slash == std::string_view::npos ? pathWithType : pathWithType.substr(slash + 1);
    for (const auto& entry : popupStack)
    {
        Popup* open = entry.Get();
        if (!open || open->IsClosing()) continue;
        const Popup& popup = *open;
        if (ClassName(typeid(popup)) == className) return open;
    }
    const engine::Prefab* popupTemplate = engine::Prefab::Find(pathWithType);
    if (!popupTemplate || !popupTemplate->valid())
    {
        engine::Log::Error("No popup template at '" + std::string(pathWithType) + "'");
        return nullptr;
    }
    return ShowPopup(popupTemplate, std::move(onShow), std::move(onClose));
}

void MenuManager::ShowPopupDelayed(const engine::Prefab* popupTemplate, ShowAction onShow,
                                   CloseAction onClose)
{
    if (!popupTemplate || !popupTemplate->valid()) return;
    // Built now but kept off (unseen, untouchable, not on the stack), so its own fade and delay are known.
    Popup* popup = Build(*popupTemplate);
    if (!popup) return;
    popup->gameObject()->SetActive(false);
    if (Fader* f = fader.Get(); f && popup->fade) f->FadeIn(Fader::maxValue, popup->fadeInDuration);
    const engine::WeakRef<Popup> waiting(popup);
    _waiting.push_back(waiting);
    engine::DelayedCall::Run(
        popup->appearanceDelay,
        [this, waiting, onShow = std::move(onShow), onClose = std::move(onClose)]() mutable
        {
            std::erase_if(_waiting,
                          [&](const engine::WeakRef<Popup>& w) { return w.Get() == waiting.Get(); });
            Popup* p = waiting.Get();
            if (!p) return;
            p->gameObject()->SetActive(true);
            Push(p);
            if (Fader* f = fader.Get(); f && p->fade) f->FadeIn(Fader::maxValue, p->fadeInDuration);
            p->InitDelayedShow(std::move(onShow), std::move(onClose));
        },
        this);
}

void MenuManager::ClosePopup(Popup* popupClose)
{
    const auto it =
        std::find_if(popupStack.begin(), popupStack.end(),
                     [popupClose](const engine::WeakRef<Popup>& entry) { return entry.Get() == popupClose; });
    const bool wasOnStack = it != popupStack.end();
    if (wasOnStack) popupStack.erase(it);
    Prune();
    if (!popupStack.empty())
    {
        // Only a popup that was in the stack uncovers the one below; a late one closed by CloseAllPopups
        // must not show a popup opened since.
        if (wasOnStack && popupStack.back()->phase() != Popup::Phase::Closing) popupStack.back()->Show();
        return;
    }
    // Cleared whenever the last popup goes, also while the fader is still darkening, and also when a fade-out
    // was killed half-way (a screen change stops every tween): no popup may leave the screen dim and blocked.
    if (Fader* f = fader.Get(); f && (f->TargetAlpha() > 0 || f->Alpha() > 0)) f->FadeOut();
}

void MenuManager::OnBeforeCloseAction(Popup* popup)
{
    Prune();
    const bool onlyThis = popupStack.empty() || (popupStack.size() == 1 && popupStack.front().Get() == popup);
    // The fader lifts as soon as the last popup starts to close, so the board shows through the hide.
    if (Fader* f = fader.Get(); f && onlyThis && f->TargetAlpha() > 0) f->FadeOut(Fader::defaultFadeTime);
}

void MenuManager::CloseAllPopups()
{
    // A copy: each Close may take its popup off the stack at once (an instant close), which would make an
    // index walk over the live stack skip every other popup.
    const std::vector<engine::WeakRef<Popup>> open = popupStack;
    popupStack.clear();
    // Popups still waiting to appear never will.
    engine::DelayedCall::Kill(this);
    for (const auto& entry : _waiting)
        if (Popup* popup = entry.Get()) engine::Object::Destroy(popup->gameObject());
    _waiting.clear();
    for (const auto& entry : open)
        if (Popup* popup = entry.Get()) popup->Close();
    if (Fader* f = fader.Get(); f && (f->TargetAlpha() > 0 || f->Alpha() > 0)) f->FadeOut();
}

bool MenuManager::IsAnyPopupOpened() const
{
    return GetLastPopup() != nullptr;
}

Popup* MenuManager::GetLastPopup() const
{
    for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
        if (Popup* popup = it->Get()) return popup;
    return nullptr;
}

std::vector<Popup*> MenuManager::Stack() const
{
    std::vector<Popup*> open;
    for (const auto& entry : popupStack)
        if (Popup* popup = entry.Get()) open.push_back(popup);
    return open;
}

void MenuManager::FadeIn(float fadeAlpha, std::function<void()> action)
{
    if (Fader* f = fader.Get()) f->FadeIn(fadeAlpha, std::move(action));
}

void MenuManager::FadeOut()
{
    if (Fader* f = fader.Get()) f->FadeOut();
}

void MenuManager::DumpState(nlohmann::json& state) const
{
    auto stack = nlohmann::json::array();
    const std::vector<Popup*> open = Stack();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
    {
        const Popup& popup = **it;
        stack.push_back({{"name", ClassName(typeid(popup))},
                         {"object", (*it)->gameObject()->name()},
                         {"state", Popup::ToString((*it)->phase())},
                         {"takesInput", (*it)->TakesInput()}});
    }
    state["popupStack"] = std::move(stack);
    const Fader* f = fader.Get();
    state["faderAlpha"] = f ? f->Alpha() : 0.0f;
}
} // namespace Tessel::Scripts::Popups
