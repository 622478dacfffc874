/*
 * Builds the daily bonus in code: the popup's card and the three looks of a day entry. The three
 * day getters share BuildDay, which takes its colours from LookOf and hands the entry's texts to a
 * DayHandle; today's entry also gets a DayToggle. Each getter keeps its Prefab in a function-local
 * static, so it is made on the first call and the same object comes back afterwards. The popup
 * stores pointers to the day prefabs and relies on that lifetime.
 */
#include "Scripts/Popups/Daily/DailyPrefabs.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Popups/Daily/DayHandle.h"
#include "Scripts/Popups/Daily/DayToggle.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::Popups::Daily
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using Enums::EDailyStatus;
using GUI::MenuWidgets;

namespace
{
// The popup's grid takes its cell size from the same two constants, so entry and cell change
// together. The vertical offsets in BuildDay are written for a height of 236 and do not follow
// them.
constexpr float kDayWidth = 180;
constexpr float kDayHeight = 236;
constexpr float kCardHeight = 1240;

struct DayLook
{
    Color panel;
    Color caption;
    Color count;
    float coinAlpha;
};

// Locked leaves the switch and shares the last return, so a value outside the three cases also
// gets the locked look instead of running off the end of the function.
DayLook LookOf(EDailyStatus status)
{
    switch (status)
    {
    case EDailyStatus::passed:
        return {Color::FromRGBA32(46, 96, 92), Color::FromRGBA32(170, 226, 208),
                Color::FromRGBA32(200, 240, 226), 0.55f};
    case EDailyStatus::current:
        return {Color::FromRGBA32(111, 92, 230), Color::White(), Color::White(), 1};
    case EDailyStatus::locked:
        break;
    }
    return {Color::FromRGBA32(66, 56, 128), Color::FromRGBA32(180, 172, 230),
            Color::FromRGBA32(220, 214, 255), 0.8f};
}

// A sprite with a border is drawn sliced, so its corners keep their radius however the rect is
// stretched. The sprite is made 128 square whatever the rect's size: drawn simple on a 180 by 236
// panel, its corners would stretch unevenly.
Image* Rounded(GameObject* go, const Color& color, float radius)
{
    auto* image = go->AddComponent<Image>();
    const engine::Sprite sprite = engine::ProceduralSprites::RoundedRect(128, 128, radius);
    image->SetSprite(sprite);
    image->SetType(sprite.hasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image->SetColor(color);
    return image;
}

// The rows stack from the top: caption 14 to 60, coin 66 to 142, count 146 to 202, then the
// "Collected" line or the ribbon. The status shapes the objects but is not stored: the new
// DayHandle reports locked and day 0 until SetStatus and SetDay are called on it.
GameObject* BuildDay(GameObject* parent, EDailyStatus status)
{
    const DayLook look = LookOf(status);
    GameObject* root = MenuWidgets::Place("Day", parent, 0, 0, kDayWidth, kDayHeight)->gameObject();
    // With the pivot in the middle, scaling the entry grows it about its centre and not from a
    // corner or edge.
    RectTransform::Of(root)->SetPivot({0.5f, 0.5f});
    auto* handle = root->AddComponent<DayHandle>();
    if (status == EDailyStatus::current)
    {
        // Today's entry glows.
        RectTransform* glow = MenuWidgets::Fill("Glow", root, -26);
        auto* glowImage = glow->gameObject()->AddComponent<Image>();
        glowImage->SetSprite(engine::ProceduralSprites::SoftGlow(128, 40, 26, 0.9f));
        glowImage->SetType(Image::Type::Sliced);
        glowImage->SetColor(Color::FromRGBA32(255, 206, 84));
        glowImage->SetRaycastTarget(false);
    }
    GameObject* panel = MenuWidgets::Fill("Panel", root)->gameObject();
    Image* face = Rounded(panel, look.panel, 34);
    face->SetRaycastTarget(false);

    handle->dayText = MenuWidgets::Label(
        MenuWidgets::PlaceCentred("Caption", root, 14, kDayWidth, 46)->gameObject(), "Day", 34, look.caption);
    GameObject* coin = MenuWidgets::PlaceCentred("Coin", root, 66, 76, 76)->gameObject();
    MenuWidgets::CoinIcon(coin);
    // The group dims the coin as a whole, whatever CoinIcon builds inside it: 0.55 for a collected
    // day, 0.8 for a locked one.
    coin->AddComponent<engine::CanvasGroup>()->SetAlpha(look.coinAlpha);
    handle->coinsCountText = MenuWidgets::Label(
        MenuWidgets::PlaceCentred("Count", root, 146, kDayWidth, 56)->gameObject(), "0", 48, look.count);

    if (status == EDailyStatus::passed)
        MenuWidgets::Label(MenuWidgets::PlaceCentred("Collected", root, 196, kDayWidth, 34)->gameObject(),
                           "COLLECTED", "Collected", 26, look.caption);
    if (status == EDailyStatus::current)
    {
        // The toggle sits on the root, not on the ribbon it switches on. DayHandle::SetStatus
        // skips inactive toggles, and the ribbon starts inactive, so a toggle placed there would
        // not hear the status.
        auto* toggle = root->AddComponent<DayToggle>();
        toggle->panelImage = face;
        // The panel is built in (111, 92, 230) and turns to this brighter tone when the toggle
        // receives the current status.
        toggle->colorCurrent = Color::FromRGBA32(124, 96, 246);
        RectTransform* ribbon = MenuWidgets::PlaceCentred("Today", root, 198, 140, 44);
        Rounded(ribbon->gameObject(), Color::FromRGBA32(255, 196, 64), 22)->SetRaycastTarget(false);
        MenuWidgets::Label(ribbon->gameObject(), "TODAY", "TODAY", 28, Color::FromRGBA32(70, 40, 10));
        toggle->current = ribbon->gameObject();
        ribbon->gameObject()->SetActive(false);
    }
    return root;
}
} // namespace

const engine::Prefab& DailyPrefabs::DayLockedPrefab()
{
    static const engine::Prefab prefab("Daily/DayLocked", [](GameObject* parent)
                                       { return BuildDay(parent, EDailyStatus::locked); });
    return prefab;
}

const engine::Prefab& DailyPrefabs::DayPassedPrefab()
{
    static const engine::Prefab prefab("Daily/DayPassed", [](GameObject* parent)
                                       { return BuildDay(parent, EDailyStatus::passed); });
    return prefab;
}

const engine::Prefab& DailyPrefabs::DayCurrentPrefab()
{
    static const engine::Prefab prefab("Daily/DayCurrent", [](GameObject* parent)
                                       { return BuildDay(parent, EDailyStatus::current); });
    return prefab;
}

const engine::Prefab& DailyPrefabs::DailyBonusPrefab()
{
    static const engine::Prefab prefab(
        "Popups/DailyBonus",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<DailyBonus>("DailyBonus", parent, kCardHeight, &card);
            GameObject* c = card->gameObject();
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Title", c, 56, 760, 130)->gameObject(),
                               "DAILY_BONUS", "Daily bonus", 92);
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Subtitle", c, 186, 760, 60)->gameObject(),
                               "DAILY_SUBTITLE", "Come back every day for a bigger reward", 36,
                               Color::FromRGBA32(200, 194, 255));

            // Four columns and two rows: 4 * 180 + 3 * 20 = 780 wide and 2 * 236 + 24 = 496 high,
            // so the grid ends at 282 + 496 = 778, above the next reward's line at 830. The column
            // count is fixed, so a ninth day would open a third row below this rect.
            RectTransform* days =
                MenuWidgets::PlaceCentred("Days", c, 282, 4 * kDayWidth + 3 * 20, 2 * kDayHeight + 24);
            auto* grid = days->gameObject()->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {kDayWidth, kDayHeight};
            grid->spacing = {20, 24};
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 4;
            grid->childAlignment = engine::TextAnchor::UpperCenter;
            // The days read in the language's direction: day 1 on the right in Persian.
            if (Localization::LocalizationManager::IsRightToLeft())
                grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
            popup->dayHandlesParent = days;
            // The popup gets plain pointers and owns none of the prefabs. Calling the getters here
            // also creates them if that has not happened yet.
            popup->daysTemplates = {&DayLockedPrefab(), &DayPassedPrefab(), &DayCurrentPrefab()};

            popup->nextRewardText =
                MenuWidgets::Label(MenuWidgets::PlaceCentred("NextReward", c, 830, 780, 60)->gameObject(), "",
                                   40, Color::FromRGBA32(255, 214, 90));
            // Collect takes the role of the popup's close button; the card has no other button.
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Collect", c, 950, 560, 150), "COLLECT",
                                        "Collect", MenuWidgets::Accent(), 62);
            return popup->gameObject();
        });
    return prefab;
}

void DailyPrefabs::RegisterAll()
{
    // Each getter call creates its prefab if needed. The day prefabs are registered under their
    // own names as well as being handed to the popup directly.
    engine::Prefab::Register(DailyBonusPrefab());
    engine::Prefab::Register(DayLockedPrefab());
    engine::Prefab::Register(DayPassedPrefab());
    engine::Prefab::Register(DayCurrentPrefab());
}
} // namespace Tessel::Scripts::Popups::Daily
