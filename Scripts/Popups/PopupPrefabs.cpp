/*
 * Builds popup objects in code: the root, frame and card of a popup, the layer with the fader, the
 * coin counter panel and a video offer. CardPopup in the header chains PopupRoot, CentredCard and
 * FitCard, so a card is laid out in a 1080 x 1920 frame whose fitter is then pointed at that card.
 * The coin effect differs: it is a template registered through RegisterAll and looked up later by
 * its path.
 */
#include "Scripts/Popups/PopupPrefabs.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/FrameFitter.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Popups/CoinsSpendFX.h"
#include "Scripts/Popups/Fader.h"
#include "Scripts/Popups/UIPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::Popups
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using GUI::MenuWidgets;

namespace
{
constexpr float kCardWidth = 860;
constexpr float kCardHeight = 1000;
constexpr float kFrameWidth = 1080;
constexpr float kFrameHeight = 1920;
constexpr float kFaderStrength = 0.7f;
constexpr int kSpentCoins = 5;

} // namespace

// Writes the new frame through `frame` without a check, so the caller must pass a valid pointer.
GameObject* PopupPrefabs::PopupRoot(const char* name, GameObject* parent, GameObject** frame)
{
    GameObject* root = MenuWidgets::Fill(name, parent)->gameObject();
    // The image gives taps something to hit over the whole root, while its clear colour keeps it
    // unseen.
    auto* wall = root->AddComponent<Image>();
    wall->SetColor(Color::Clear());
    root->AddComponent<engine::CanvasGroup>();
    GameObject* f = GameObject::CreateWith<RectTransform>("Frame", root);
    static_cast<RectTransform*>(f->transform())->SetSizeDelta({kFrameWidth, kFrameHeight});
    // Fitted to the screen like every screen's frame, so a card never runs off a short or narrow screen.
    f->AddComponent<GUI::FrameFitter>();
    *frame = f;
    return root;
}

RectTransform* PopupPrefabs::Card(GameObject* frame, float height)
{
    // A height of 0 or less becomes 1000, which puts the card's top at (1920 - 1000) / 2 = 460 in
    // the frame; a height of 600 puts it at 660.
    if (height <= 0) height = kCardHeight;
    RectTransform* card =
        MenuWidgets::PlaceCentred("Card", frame, (kFrameHeight - height) / 2, kCardWidth, height);
    RectTransform* shadow = MenuWidgets::Fill("Shadow", card->gameObject(), -30);
    shadow->SetAnchoredPosition({0, -18});
    auto* shadowImage = shadow->gameObject()->AddComponent<Image>();
    shadowImage->SetSprite(engine::ProceduralSprites::SoftShadow(128, 56, 32, 0.55f));
    shadowImage->SetType(Image::Type::Sliced);
    shadowImage->SetRaycastTarget(false);
    auto* face = card->gameObject()->AddComponent<Image>();
    const engine::Sprite sprite = engine::ProceduralSprites::RoundedRect(128, 128, 56);
    face->SetSprite(sprite);
    face->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    face->SetColor(Color::FromRGBA32(44, 34, 104));
    return card;
}

RectTransform* PopupPrefabs::CentredCard(GameObject* frame, float height)
{
    RectTransform* card = Card(frame, height);
    card->SetPivot({0.5f, 0.5f});
    // With the pivot moved to the middle, the position from Card no longer fits: -960 is half the
    // frame's 1920, the same for every card height.
    card->SetAnchoredPosition({0, -kFrameHeight / 2});
    return card;
}

void PopupPrefabs::FitCard(GameObject* frame, RectTransform* card)
{
    if (auto* fitter = frame->GetComponent<GUI::FrameFitter>()) fitter->fitTo = card;
}

const engine::Prefab& PopupPrefabs::CoinsSpendFxPrefab()
{
    // Made on the first call and kept, so each caller gets the same template; the lambda builds
    // one instance under the parent it is given.
    static const engine::Prefab prefab(
        "FX/CoinsSpendFX",
        [](GameObject* parent)
        {
            GameObject* root = GameObject::CreateWith<RectTransform>("CoinsSpendFX", parent);
            root->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
            for (int i = 0; i < kSpentCoins; ++i)
            {
                RectTransform* coin = MenuWidgets::Place("Coin " + std::to_string(i), root, 0, 0, 64, 64);
                coin->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                coin->SetPivot({0.5f, 0.5f});
                coin->SetAnchoredPosition({0, 0});
                MenuWidgets::CoinIcon(coin->gameObject());
            }
            // Added after the coins, so all five are already under the root when the component
            // arrives.
            root->AddComponent<CoinsSpendFX>();
            return root;
        });
    return prefab;
}

void PopupPrefabs::RegisterAll()
{
    engine::Prefab::Register(CoinsSpendFxPrefab());
}

GameObject* PopupPrefabs::BuildCurrencyPanel(GameObject* canvas, float x, float y, float width)
{
    // Over the fader and every popup, exactly where the screens' own counter sits.
    GameObject* layer = MenuWidgets::Fill("CurrencyPanel", canvas)->gameObject();
    GameObject* frame = GameObject::CreateWith<RectTransform>("Frame", layer);
    RectTransform::Of(frame)->SetSizeDelta({kFrameWidth, kFrameHeight});
    frame->AddComponent<GUI::FrameFitter>();
    MenuWidgets::CoinCounter(frame, x, y, width);
    layer->AddComponent<UIPanel>();
    // Starts hidden; PopupWithCurrencyLabel finds it with a search that includes inactive objects.
    layer->SetActive(false);
    return layer;
}

GameObject* PopupPrefabs::BuildPopupLayer(GameObject* canvas, Fader** fader)
{
    GameObject* layer = MenuWidgets::Fill("Popups", canvas)->gameObject();
    GameObject* dim = MenuWidgets::Fill("Fader", layer)->gameObject();
    // Fully faded it is this dark: the card reads and the lost board still shows through.
    dim->AddComponent<engine::CanvasGroup>()->SetAlpha(kFaderStrength);
    auto* image = dim->AddComponent<Image>();
    // Starts at alpha 0 and is scaled by the group's 0.7, so an image alpha of 0.5 shows as 0.35.
    image->SetColor(Color{0.03f, 0.02f, 0.10f, 0});
    // The component sits on the layer, not on the dim image, so it stays active while that image
    // is switched off.
    auto* f = layer->AddComponent<Fader>();
    f->fader = image;
    dim->SetActive(false);
    *fader = f;
    return layer;
}
RewardedButtonHandler* PopupPrefabs::VideoOffer(GameObject* offer, const char* caption, float fontSize)
{
    GUI::CustomButton* video = MenuWidgets::MakeButton(MenuWidgets::Fill("Video", offer), "WATCH_VIDEO",
                                                       caption, MenuWidgets::Secondary(), fontSize);
    // On the offer rather than on the button, so switching the handler's object off hides the
    // button with it.
    auto* handler = offer->AddComponent<RewardedButtonHandler>();
    handler->rewardedButton = video;
    handler->caption = video->gameObject()->GetComponentInChildren<engine::Text>();
    return handler;
}
} // namespace Tessel::Scripts::Popups
