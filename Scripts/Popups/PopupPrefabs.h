#pragma once
#include "engine/core/GameObject.h"

namespace engine
{
class Prefab;
class RectTransform;
} // namespace engine

namespace Tessel::Scripts
{
class RewardedButtonHandler;
}

namespace Tessel::Scripts::Popups
{
class Fader;

// The popups' object templates, built in code in the game's look, and the layer they open on.
class PopupPrefabs
{
public:
    // "FX/CoinsSpendFX": coins bursting from where a price was paid.
    static const engine::Prefab& CoinsSpendFxPrefab();
    static void RegisterAll();
    // A full-screen root that catches every tap, with the card's portrait frame (1080 x 1920) centred in it.
    static engine::GameObject* PopupRoot(const char* name, engine::GameObject* parent,
                                         engine::GameObject** frame);
    // The rounded card (860 wide, `height` tall; 1000 when 0) with its soft shadow, centred in the frame.
    static engine::RectTransform* Card(engine::GameObject* frame, float height = 0);
    // The card pivoted on its centre, which stays the frame's: it grows and shrinks in place.
    static engine::RectTransform* CentredCard(engine::GameObject* frame, float height = 0);
    // The frame is fitted to the screen by the card alone, which is all a card popup shows.
    static void FitCard(engine::GameObject* frame, engine::RectTransform* card);
    // The popup `T` on a root named `name`, its centred card of `height` (in `card`) the part that grows in
    // and out.
    template <class T>
    static T* CardPopup(const char* name, engine::GameObject* parent, float height,
                        engine::RectTransform** card)
    {
        engine::GameObject* frame = nullptr;
        engine::GameObject* root = PopupRoot(name, parent, &frame);
        auto* popup = root->AddComponent<T>();
        *card = CentredCard(frame, height);
        popup->content = *card;
        FitCard(frame, *card);
        return popup;
    }
    // The layer over every screen that holds the fader and the open popups.
    static engine::GameObject* BuildPopupLayer(engine::GameObject* canvas, Fader** fader);
    // The coin counter (`UIPanel`) a coin popup shows over the fader: hidden, w wide at (x, y) from the
    // portrait frame's top-left.
    static engine::GameObject* BuildCurrencyPanel(engine::GameObject* canvas, float x, float y, float width);
    // A video offer filling `offer`: a "Watch a video" button whose handler shows a rewarded video.
    static RewardedButtonHandler* VideoOffer(engine::GameObject* offer, const char* caption, float fontSize);
};
} // namespace Tessel::Scripts::Popups
