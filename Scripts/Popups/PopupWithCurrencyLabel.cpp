/*
 * Switches the shared coin counter on once a popup's show animation is over and off again when the
 * popup closes. Both ways of closing run the base close first and then HidePanel, which leaves the
 * counter up if another open coin popup needs it.
 */
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/UIPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Tessel::Scripts::Popups
{
void PopupWithCurrencyLabel::AfterShowAnimation()
{
    // A popup already closing must not bring the counter back after HidePanel.
    if (IsClosing()) return;
    if (!_panel) _panel.Reset(engine::FindObjectOfType<UIPanel>(true));
    if (UIPanel* p = _panel.Get()) p->gameObject()->SetActive(true);
    Popup::AfterShowAnimation();
}

void PopupWithCurrencyLabel::Close()
{
    // Read before the base call, which changes the phase.
    const bool wasClosing = IsClosing();
    Popup::Close();
    if (!wasClosing) HidePanel();
}

void PopupWithCurrencyLabel::CloseInstant()
{
    // Rules out only Closed, so an instant close that cuts a running one short still reaches
    // HidePanel.
    const bool wasClosed = phase() == Phase::Closed;
    Popup::CloseInstant();
    if (!wasClosed) HidePanel();
}

void PopupWithCurrencyLabel::HidePanel()
{
    UIPanel* p = _panel.Get();
    if (!p) return;
    // Another coin popup still open keeps the counter: it is showing that popup's balance too.
    if (const MenuManager* menu = MenuManager::instance())
        for (Popup* open : menu->Stack())
            if (open != this && !open->IsClosing() && dynamic_cast<PopupWithCurrencyLabel*>(open)) return;
    p->gameObject()->SetActive(false);
}

void PopupWithCurrencyLabel::ShowCoinsSpendFX(const engine::Vector3& position)
{
    // Played before the template is looked up, so the sound is heard even if the effect is
    // missing.
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->coinsSpend.Get());
    const engine::Prefab* fx = engine::Prefab::Find(kCoinsSpendFxPath);
    if (!fx || !fx->valid())
    {
        engine::Log::Warning(std::string("No effect template at '") + kCoinsSpendFxPath + "'");
        return;
    }
    engine::Transform* parent = transform()->parent();
    engine::GameObject* go = engine::Instantiate(*fx, parent ? parent->gameObject() : nullptr);
    if (!go) return;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(engine::Quaternion{1, 0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
}
} // namespace Tessel::Scripts::Popups
