/*
 * Builds in code the object trees of the lucky spin: the wheel popup, one coin segment and the
 * prize popup. Each getter owns one static prefab, made on its first call, whose lambda creates
 * the objects under a given parent and stores the parts the popup class works with in that class's
 * public fields. RegisterAll passes all three to the prefab registry. The wheel is built without
 * segments; a segment is a separate template laid out from its parent's centre, so kWheelSize and
 * kSegmentRadius must suit both.
 */
#include "Scripts/Popups/Reward/RewardPrefabs.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "Scripts/Popups/Reward/LuckySpin.h"
#include "Scripts/Popups/Reward/RewardPopup.h"
#include "Scripts/Popups/Reward/RewardVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

namespace Tessel::Scripts::Popups::Reward
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using GUI::MenuWidgets;

namespace
{
constexpr float kSpinCardHeight = 1300;
constexpr float kWheelTop = 200; // in the card
constexpr int kBulbs = 16;
const Color kGold = Color::FromRGBA32(255, 196, 64);

// Segment colours, in turn round the wheel.
const Color kSegmentColors[] = {
    Color::FromRGBA32(111, 92, 230), Color::FromRGBA32(236, 98, 142), Color::FromRGBA32(72, 160, 230),
    Color::FromRGBA32(246, 150, 64), Color::FromRGBA32(86, 190, 140), Color::FromRGBA32(180, 96, 220),
};

// Raycasts are off because these pictures are decoration: one that caught touches could block a
// button it overlaps.
Image* AddImage(GameObject* go, const engine::Sprite& sprite, const Color& color)
{
    auto* image = go->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// A rectangle centred on (x, y) from its parent's centre (y up), w × h.
RectTransform* Centred(const char* name, GameObject* parent, float x, float y, float w, float h)
{
    RectTransform* rt = MenuWidgets::Fill(name, parent);
    // Both anchors sit on one point, so the size delta is the full size: {180, 180} gives a 180 by
    // 180 square whatever the parent's size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

// A wedge of the wheel: a circle filled round from the top over `degrees`, turned so the wedge is centred
// on the top.
Image* Wedge(const char* name, GameObject* parent, float y, float degrees, const Color& color)
{
    RectTransform* rt = Centred(name, parent, 0, y, RewardPrefabs::kWheelSize, RewardPrefabs::kWheelSize);
    // The fill runs clockwise from the top, so a counterclockwise turn by half its width centres
    // it. For 45 degrees the fill amount is 0.125, which covers 0 to 45 degrees right of the top,
    // and the turn of 22.5 leaves 22.5 on each side.
    rt->SetLocalEulerAngles({0, 0, degrees / 2});
    Image* image = AddImage(rt->gameObject(), engine::ProceduralSprites::Circle(256), color);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(2);
    image->SetFillClockwise(true);
    image->SetFillAmount(degrees / 360.0f);
    return image;
}

// A wedge's width until the wheel fits it to its number of segments.
constexpr float kDefaultSegmentDegrees = 45;
} // namespace

const engine::Prefab& RewardPrefabs::SpinRewardCoinsPrefab()
{
    static const engine::Prefab prefab(
        "SpinRewardCoins",
        [](GameObject* parent)
        {
            // Placed straight above the wheel's centre; the wheel turns it into its place and fits its wedge.
            const int index = parent ? parent->transform()->childCount() : 0;
            // The child count above is read before this segment joins the parent, so the first
            // segment in an empty wheel gets index 0.
            GameObject* root = Centred("Segment", parent, 0, kSegmentRadius, 180, 180)->gameObject();
            auto* visual = root->AddComponent<RewardVisual>();
            // The 6 must match the number of entries in kSegmentColors; index 6 takes the first
            // colour again.
            const Color color = kSegmentColors[index % 6];
            // The segment's origin lies 215 above the wheel's centre, so the offset of -215 puts
            // the wedge's circle back on that centre.
            Wedge("Wedge", root, -kSegmentRadius, kDefaultSegmentDegrees, color);
            // Created after the wedge and before the coin and count, so it lights the wedge
            // without covering them; its alpha of 170 lets the segment's colour show through.
            Image* glow = Wedge("Highlight", root, -kSegmentRadius, kDefaultSegmentDegrees,
                                Color::FromRGBA32(255, 236, 150, 170));
            visual->highlight = glow->gameObject();
            // Starts inactive to agree with RewardVisual, whose _highlighted flag starts false.
            glow->gameObject()->SetActive(false);
            MenuWidgets::CoinIcon(Centred("Coin", root, 0, 38, 70, 70)->gameObject());
            visual->countText =
                MenuWidgets::Label(Centred("Count", root, 0, -34, 170, 64)->gameObject(), "0", 50);
            return root;
        });
    return prefab;
}

const engine::Prefab& RewardPrefabs::LuckySpinPrefab()
{
    static const engine::Prefab prefab(
        "Popups/LuckySpin",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<LuckySpin>("LuckySpin", parent, kSpinCardHeight, &card);
            GameObject* c = card->gameObject();
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Title", c, 40, 760, 130)->gameObject(),
                               "LUCKY_SPIN", "Lucky spin", 92);

            // The wheel's rim and bulbs stand still; the wheel itself turns on its body.
            const float cy = kSpinCardHeight / 2 - kWheelTop - kWheelSize / 2;
            // cy turns the wheel's distance from the card's top into a height above the card's
            // centre: 1300 / 2 - 200 - 660 / 2 = 120. The dark disc reaches 35 units past the
            // wheel's edge and the gold one, laid over it, 12.
            AddImage(Centred("Rim", c, 0, cy, kWheelSize + 70, kWheelSize + 70)->gameObject(),
                     engine::ProceduralSprites::Circle(256), Color::FromRGBA32(30, 22, 76));
            AddImage(Centred("RimEdge", c, 0, cy, kWheelSize + 24, kWheelSize + 24)->gameObject(),
                     engine::ProceduralSprites::Circle(256), kGold);
            // Angle 0 is the top and the index runs clockwise: of 16 bulbs, bulb 4 stands a
            // quarter turn on, at x = 353, y = 120. An even kBulbs keeps the on and off pattern
            // unbroken where the last bulb meets the first.
            for (int i = 0; i < kBulbs; ++i)
            {
                const float a = static_cast<float>(i) * 2 * 3.14159265f / kBulbs;
                const float r = kWheelSize / 2 + 23;
                const float x = r * std::sin(a), y = cy + r * std::cos(a);
                AddImage(Centred("BulbBase", c, x, y, 26, 26)->gameObject(),
                         engine::ProceduralSprites::Circle(64), Color::FromRGBA32(120, 80, 30));
                // An unlit bulb keeps its colour with alpha 0, which uncovers the brown base
                // beneath it.
                Image* bulb =
                    AddImage(Centred("Bulb", c, x, y, 26, 26)->gameObject(),
                             engine::ProceduralSprites::Circle(64), Color::FromRGBA32(255, 246, 200));
                // Every other bulb starts off, so they chase round the wheel.
                if (i % 2) bulb->SetColor(Color::FromRGBA32(255, 246, 200, 0));
                popup->lights.emplace_back(bulb);
            }
            RectTransform* wheel = Centred("Wheel", c, 0, cy, kWheelSize, kWheelSize);
            auto* body = wheel->gameObject()->AddComponent<engine::RigidBody2D>();
            // The wheel must turn in place, so gravity is off and the position is frozen while
            // rotation stays free. With an inertia of 1 the angular acceleration equals the torque
            // applied, and the drag slows the spin gradually. Without sleeping, the body stays
            // simulated even when it barely moves.
            body->SetGravityScale(0);
            body->SetInertia(1);
            body->SetAngularDrag(0.5f);
            body->SetSleepingAllowed(false);
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
            popup->spin = wheel->gameObject();
            // The hub is a child of the card, not of the wheel, so it does not turn; it is created
            // after the wheel to cover the point where the wedges meet.
            AddImage(Centred("Hub", c, 0, cy, 120, 120)->gameObject(), engine::ProceduralSprites::Circle(128),
                     kGold);
            AddImage(Centred("HubFace", c, 0, cy, 84, 84)->gameObject(),
                     engine::ProceduralSprites::Circle(128), Color::FromRGBA32(44, 34, 104));
            // The pointer over the top: a triangle pointing down at the winner.
            RectTransform* pointer = Centred("Pointer", c, 0, cy + kWheelSize / 2 + 6, 84, 84);
            pointer->SetLocalEulerAngles({0, 0, 180});
            AddImage(pointer->gameObject(), engine::ProceduralSprites::Star(3, 128, 0.5f), Color::White());

            const float buttonsY = kWheelTop + kWheelSize + 90;
            // This button shares its row, 950 below the card's top, with the buy and video buttons
            // and overlaps them if all are shown together.
            popup->freeSpinButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Free", c, buttonsY, 560, 150), "FREE_SPIN",
                                        "Free spin", MenuWidgets::Accent(), 62);
            GUI::CustomButton* buy =
                MenuWidgets::MakeButton(MenuWidgets::Place("Buy", c, 50, buttonsY, 370, 150), "",
                                        Color::FromRGBA32(246, 150, 64), 56);
            MenuWidgets::Label(
                MenuWidgets::Place("Caption", buy->gameObject(), 30, 0, 150, 150)->gameObject(), "SPIN",
                "Spin", 56);
            MenuWidgets::CoinIcon(
                MenuWidgets::Place("Coin", buy->gameObject(), 190, 45, 60, 60)->gameObject());
            popup->costToSpinText = MenuWidgets::Label(
                MenuWidgets::Place("Cost", buy->gameObject(), 250, 0, 100, 150)->gameObject(), "10", 56);
            popup->buySpinButton = buy;

            GameObject* offer = MenuWidgets::Place("VideoOffer", c, 440, buttonsY, 370, 150)->gameObject();
            // The handler is stored first because the ad button is then read through it.
            popup->rewardedHandler = PopupPrefabs::VideoOffer(offer, "Watch video", 46);
            popup->rewardedAdButton = popup->rewardedHandler->rewardedButton;

            // Ends at 950 + 190 + 110 = 1250, 50 above the card's bottom. The buttons follow
            // kWheelTop and kWheelSize, but kSpinCardHeight does not, so a larger wheel needs a
            // taller card.
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Close", c, buttonsY + 190, 360, 110),
                                        "CLOSE", "Close", MenuWidgets::Locked(), 48);
            return popup->gameObject();
        });
    return prefab;
}

const engine::Prefab& RewardPrefabs::RewardPopupPrefab()
{
    static const engine::Prefab prefab(
        "Popups/RewardPopup",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<RewardPopup>("RewardPopup", parent, 900, &card);
            GameObject* c = card->gameObject();
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Title", c, 60, 760, 130)->gameObject(), "YOU_WON",
                               "You won!", 96, kGold);
            // Glow and icon share one centre: 200 + 340 / 2 and 250 + 240 / 2 are both 370.
            RectTransform* glow = MenuWidgets::PlaceCentred("Glow", c, 200, 340, 340);
            AddImage(glow->gameObject(), engine::ProceduralSprites::SoftGlow(128, 60, 40, 0.8f), kGold);
            RectTransform* icon = MenuWidgets::PlaceCentred("Icon", c, 250, 240, 240);
            MenuWidgets::CoinIcon(icon->gameObject());
            popup->iconPos = icon;
            popup->countText = MenuWidgets::Label(
                MenuWidgets::PlaceCentred("Count", c, 520, 700, 130)->gameObject(), "0", 110);
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Caption", c, 640, 700, 60)->gameObject(), "COINS",
                               "coins", 44, Color::FromRGBA32(200, 194, 255));
            // Collect fills the closeButton slot, so taking the prize and closing the popup are
            // one action.
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Collect", c, 730, 560, 140), "COLLECT",
                                        "Collect", MenuWidgets::Accent(), 60);
            return popup->gameObject();
        });
    return prefab;
}

void RewardPrefabs::RegisterAll()
{
    engine::Prefab::Register(LuckySpinPrefab());
    engine::Prefab::Register(SpinRewardCoinsPrefab());
    engine::Prefab::Register(RewardPopupPrefab());
}

} // namespace Tessel::Scripts::Popups::Reward
