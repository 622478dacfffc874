/*
 * Builds the menus' popups in code and hands each out as an engine::Prefab. An accessor keeps its
 * prefab in a function-local static, made on the first call, whose lambda assembles one popup
 * under the parent it is given. PopupPrefabs::CardPopup makes the popup and its card, the helpers
 * at the top place titles, rows and buttons on that card, and the controls the popup works with
 * are stored in its fields. A button stored in closeButton gets its click handler from
 * Popup::Awake, so no builder here wires closing itself. RegisterAll hands the finished prefabs to
 * the engine's registry.
 */
#include "Scripts/Popups/MenuPopupPrefabs.h"
#include "Scripts/Audio/AudioSettingsUI.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Localization/LanguageSelectionGame.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/Popups/GDPR.h"
#include "Scripts/Popups/Loading.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "Scripts/Popups/Profile.h"
#include "Scripts/Popups/Quit.h"
#include "Scripts/Popups/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAnchor.h"
#include <string>

namespace Tessel::Scripts::Popups
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using GUI::MenuWidgets;

namespace
{
// Has to equal the width of the real card: RowPlace mirrors rows with it and the profile centres
// its skins with it, so a change to the card must be repeated here.
constexpr float kCardWidth = 860; // the cards of PopupPrefabs::Card
const Color kCaption = Color::FromRGBA32(200, 194, 255);
const Color kDanger = Color::FromRGBA32(236, 98, 142);

engine::Text* Title(GameObject* card, const char* key, const std::string& text)
{
    // The title box runs from 50 to 180 down the card, which is why content on the cards below
    // starts at 200 or lower.
    engine::Text* title = MenuWidgets::Label(
        MenuWidgets::PlaceCentred("Title", card, 50, 620, 130)->gameObject(), key, text, 92);
    // A longer title in another language shrinks to its box rather than spilling over the card's edge.
    title->SetBestFit(true, 48, 92);
    return title;
}

// A rectangle of a row at (x, y) from the card's top-left; mirrored in a right-to-left language, so captions
// lead and the controls follow as a reader expects.
RectTransform* RowPlace(const std::string& name, GameObject* card, float x, float y, float w, float h)
{
    // Mirroring keeps the distance to the edge but swaps the edge. A caption at x 70, 420 wide,
    // moves to 860 - 70 - 420 = 370 and so ends at 790, again 70 from the side where reading
    // starts.
    const float left = Localization::LocalizationManager::IsRightToLeft() ? kCardWidth - x - w : x;
    return MenuWidgets::Place(name, card, left, y, w, h);
}

// A row's caption at the start of the card.
engine::Text* RowLabel(GameObject* card, const char* name, const char* key, const std::string& text, float y)
{
    // The caption takes 70 to 490 across the card, and a switch placed at 560 leaves 70 free
    // between them. Mirrored, the caption takes 370 to 790 and the switch 80 to 300, with the same
    // 70 between, because both go through RowPlace.
    engine::Text* label =
        MenuWidgets::Label(RowPlace(name, card, 70, y, 420, 110)->gameObject(), key, text, 54);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// A centred button 620 wide, which leaves 120 on either side of the card. The caption size stays
// 58 whatever the height, so a much lower button needs its caption checked in the longer
// languages.
GUI::CustomButton* WideButton(GameObject* card, const char* name, const char* key, const std::string& caption,
                              float y, const Color& color, float height = 140)
{
    return MenuWidgets::MakeButton(MenuWidgets::PlaceCentred(name, card, y, 620, height), key, caption, color,
                                   58);
}

// Music, sound and vibration, rows from `y` down; the popup gets the vibration slider.
void AudioRows(Settings* popup, GameObject* card, float y)
{
    // Rows are 140 apart and captions 110 high. Each control is offset so that its middle meets
    // the caption's: a switch 80 high starts 15 lower, and 15 + 40 = 55 is half of 110. The
    // slider, 70 high, starts 20 lower for the same reason.
    auto* audio = card->AddComponent<Audio::AudioSettingsUI>();
    RowLabel(card, "MusicLabel", "MUSIC", "Music", y);
    audio->musicButton = MenuWidgets::Switch(RowPlace("Music", card, 560, y + 15, 220, 80));
    RowLabel(card, "SoundLabel", "SOUND", "Sound", y + 140);
    audio->soundButton = MenuWidgets::Switch(RowPlace("Sound", card, 560, y + 155, 220, 80));
    RowLabel(card, "VibrationLabel", "VIBRATION", "Vibration", y + 280);
    // The two switches belong to the audio component on the card, but the slider is a field of the
    // popup, so the popup has to be passed in beside the card.
    popup->vibrationSlider = MenuWidgets::ValueSlider(RowPlace("Vibration", card, 420, y + 300, 360, 70));
}

// One builder for both settings templates: they share the popup class, the title and the audio
// rows, and differ in their buttons. The audio rows start at 210 and end at 600, so the buttons
// below begin at 640 in a game and at 660 in the main menu.
GameObject* BuildSettings(GameObject* parent, bool inGame)
{
    RectTransform* card = nullptr;
    const float height = inGame ? 1360 : 1340;
    // CardPopup gives back the popup and sets `card` through the pointer. Controls go on the card,
    // while the object returned at the end is the popup's own, the root of the whole template.
    auto* popup =
        PopupPrefabs::CardPopup<Settings>(inGame ? "SettingsGame" : "Settings", parent, height, &card);
    GameObject* c = card->gameObject();
    Title(c, inGame ? "PAUSED" : "SETTINGS", inGame ? "Paused" : "Settings");
    AudioRows(popup, c, 210);
    if (inGame)
    {
        // Resume is simply the close button under another caption: leaving the pause means closing
        // this popup through Popup::Close.
        popup->closeButton = WideButton(c, "Resume", "RESUME", "Resume", 640, MenuWidgets::Accent());
        popup->retryButton = WideButton(c, "Retry", "RETRY", "Retry", 810, MenuWidgets::Secondary());
        popup->back = WideButton(c, "Menu", "MENU", "Menu", 980, MenuWidgets::Locked());
        popup->privacyButton =
            WideButton(c, "Privacy", "PRIVACY", "Privacy", 1160, Color::FromRGBA32(60, 52, 116), 110);
    }
    else
    {
        popup->closeButton = MenuWidgets::CloseCross(c);
        popup->tutorialButton =
            WideButton(c, "HowToPlay", "HOW_TO_PLAY", "How to play", 660, MenuWidgets::Secondary());
        popup->privacyButton =
            WideButton(c, "Privacy", "PRIVACY", "Privacy", 840, Color::FromRGBA32(60, 52, 116), 110);
        // The language switch shows the language in use, in that language; a press takes the next one.
        GUI::CustomButton* language =
            WideButton(c, "Language", "LANGUAGE_NAME", "English", 1020, Color::FromRGBA32(60, 52, 116), 110);
        auto* selection = language->gameObject()->AddComponent<Localization::LanguageSelectionGame>();
        // The bare pointer is enough here because the component sits on the same object as the
        // button whose listener holds it.
        language->onClick.AddListener([selection] { selection->OnChangeLanguage(); });
        MenuWidgets::Label(MenuWidgets::PlaceCentred("Version", c, 1210, 620, 60)->gameObject(), "Tessel", 36,
                           kCaption);
    }
    return popup->gameObject();
}

// A sample block in skin `number`: the coloured bevel tile with the skin's picture over it.
void SkinSample(GameObject* parent, int number)
{
    // The inset of 22 leaves a margin of the slot's button visible around the tile.
    RectTransform* tile = MenuWidgets::Fill("Block", parent, 22);
    auto* face = tile->gameObject()->AddComponent<Image>();
    const Color colours[] = {Color::FromRGBA32(255, 90, 95), Color::FromRGBA32(58, 134, 255),
                             Color::FromRGBA32(123, 211, 137), Color::FromRGBA32(255, 180, 0)};
    face->SetSprite(engine::ProceduralSprites::RoundedRect(128, 128, 22));
    face->SetType(Image::Type::Sliced);
    // Skins past the fourth start over with the first colour: skin 5 gives 5 % 4 = 1, the second
    // one.
    face->SetColor(colours[number % 4]);
    // Neither the tile nor its pattern takes raycasts, so a tap on the sample is left to the
    // slot's button.
    face->SetRaycastTarget(false);
    const engine::Sprite skin = Gameplay::BoardPrefabs::SkinSprite(number);
    // A skin without a picture keeps the plain coloured tile.
    if (!skin.valid()) return;
    auto* pattern = MenuWidgets::Fill("Pattern", tile->gameObject(), 8)->gameObject()->AddComponent<Image>();
    pattern->SetSprite(skin);
    pattern->SetRaycastTarget(false);
}
} // namespace

const engine::Prefab& MenuPopupPrefabs::SettingsPrefab()
{
    // The static lives until the program ends, so callers may keep the reference. The name is the
    // path by which MenuManager::ShowPopup<Settings>() asks for a template, "Popups/" plus the
    // class name, so renaming the class means renaming this string.
    static const engine::Prefab prefab("Popups/Settings",
                                       [](GameObject* parent) { return BuildSettings(parent, false); });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::SettingsGamePrefab()
{
    // This template also creates a Settings popup, but its path isn't derived from the class name.
    // Asking MenuManager for a Settings by type leads to the main menu's template; the pause has
    // to be opened by this path or by the prefab itself.
    static const engine::Prefab prefab(Settings::kGameTemplate,
                                       [](GameObject* parent) { return BuildSettings(parent, true); });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::ProfilePrefab()
{
    static const engine::Prefab prefab(
        "Popups/Profile",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<Profile>("Profile", parent, 1240, &card);
            GameObject* c = card->gameObject();
            Title(c, "PROFILE", "Profile");
            popup->closeButton = MenuWidgets::CloseCross(c);
            // Adds one row of the statistics and returns its number, for the popup to fill in;
            // until then it reads "0". The rows are 110 high and 110 apart, so the four, starting
            // at 200, end at 640, just above the skins' caption at 660.
            const auto stat = [c](const char* name, const char* key, const std::string& caption, float y)
            {
                // The joined name is a temporary that lasts until RowLabel returns, which is
                // enough since RowPlace takes it as a std::string.
                RowLabel(c, (std::string(name) + "Label").c_str(), key, caption, y);
                engine::Text* value =
                    MenuWidgets::Label(RowPlace(name, c, 500, y, 290, 110)->gameObject(), "0", 60);
                value->SetAlignment(engine::TextAnchor::MiddleRight);
                return value;
            };
            popup->gameCountText = stat("GameCount", "GAMES_PLAYED", "Games played", 200);
            popup->highScoreText = stat("HighScore", "STAT_BEST_SCORE", "Best score", 310);
            popup->highScoreTimeText = stat("TimedScore", "STAT_BEST_TIMED", "Best timed", 420);
            popup->highestComboText = stat("Combo", "STAT_BEST_COMBO", "Best combo", 530);

            MenuWidgets::Label(MenuWidgets::PlaceCentred("SkinsCaption", c, 660, 700, 70)->gameObject(),
                               "BLOCK_SKINS", "Block skins", 50, kCaption);
            constexpr float kSide = 170;
            constexpr float kGap = 20;
            // Centres four slots: (860 - 680 - 60) / 2 = 60, so they start at 60, 250, 440 and 630
            // and the last ends at 800, again 60 from the edge. The row is laid out for exactly
            // four, so this has to change together with kSkinCount.
            const float left = (kCardWidth - 4 * kSide - 3 * kGap) / 2;
            for (int i = 0; i < Gameplay::BoardPrefabs::kSkinCount; ++i)
            {
                // The first skin leads: on the right in a right-to-left language.
                RectTransform* slot =
                    RowPlace("Skin " + std::to_string(i), c, left + i * (kSide + kGap), 760, kSide, kSide);
                SkinItem item;
                // The negative inset lets the ring reach 10 beyond the slot on each side, so it
                // frames the button instead of being hidden behind the block.
                auto* ring =
                    MenuWidgets::Fill("Chosen", slot->gameObject(), -10)->gameObject()->AddComponent<Image>();
                ring->SetSprite(
                    engine::ProceduralSprites::RoundedRect(128, 128, 34, Color::Clear(), 8, Color::White()));
                ring->SetType(Image::Type::Sliced);
                ring->SetColor(Color::FromRGBA32(255, 214, 90));
                ring->SetRaycastTarget(false);
                item.outline = ring;
                item.button = MenuWidgets::MakeButton(slot, "", Color::FromRGBA32(30, 24, 74), 40);
                SkinSample(slot->gameObject(), i);
                // Locked: the block dims under a veil, with the price on it.
                GameObject* veil = MenuWidgets::Fill("Lock", slot->gameObject(), 10)->gameObject();
                auto* veilImage = veil->AddComponent<Image>();
                veilImage->SetSprite(engine::ProceduralSprites::RoundedRect(128, 128, 26));
                veilImage->SetType(Image::Type::Sliced);
                veilImage->SetColor(Color::FromRGBA32(14, 10, 36, 170));
                veilImage->SetRaycastTarget(false);
                // The veil and the price are siblings under the slot, not one inside the other, so
                // the popup has to switch lock1 and lock2 both when a skin is unlocked.
                item.lock1 = veil;
                // With a slot of 170 the price is 130 wide, 20 from either side, and runs from 106
                // to 160, which leaves 10 below it. Inside, the coin takes 6 to 46 and the amount
                // the next 80.
                GameObject* price =
                    MenuWidgets::Place("Price", slot->gameObject(), 20, kSide - 64, kSide - 40, 54)
                        ->gameObject();
                auto* pill = price->AddComponent<Image>();
                pill->SetSprite(engine::ProceduralSprites::RoundedRect(128, 64, 30));
                pill->SetType(Image::Type::Sliced);
                pill->SetColor(Color::FromRGBA32(30, 24, 74, 240));
                pill->SetRaycastTarget(false);
                MenuWidgets::CoinIcon(MenuWidgets::Place("Coin", price, 6, 7, 40, 40)->gameObject());
                // The amount is read from Profile::kSkinPrice, so the label follows the constant
                // when the price changes.
                MenuWidgets::Label(MenuWidgets::Place("Amount", price, 46, 0, kSide - 90, 54)->gameObject(),
                                   std::to_string(Profile::kSkinPrice), 36);
                item.lock2 = price;
                // Added in loop order, so an index into `skins` is also the skin's number.
                popup->skins.push_back(item);
            }
            // The coins of a purchase burst over the skins; the balance shows over the fader.
            popup->coinRoot = c->transform()->Find("SkinsCaption");
            popup->shareButton = WideButton(c, "Share", "SHARE", "Share", 1010, MenuWidgets::Accent());
            return popup->gameObject();
        });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::GDPRPrefab()
{
    static const engine::Prefab prefab(
        "Popups/GDPR",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<GDPR>("GDPR", parent, 1080, &card);
            GameObject* c = card->gameObject();
            Title(c, "PRIVACY_TITLE", "Your privacy");
            engine::Text* body = MenuWidgets::Label(
                MenuWidgets::PlaceCentred("Body", c, 200, 720, 360)->gameObject(), "PRIVACY_BODY",
                "Tessel can show offers picked for you. You can change your mind at any "
                "time in the settings.",
                44, kCaption);
            body->SetAlignment(engine::TextAnchor::MiddleCenter);
            popup->acceptButton = WideButton(c, "Accept", "ACCEPT", "Accept", 600, MenuWidgets::Accent());
            // Declining is the close button, so refusing takes the same path as any other closing
            // of this popup, while accepting has a button of its own. There is no cross: the card
            // asks for one of the two answers.
            popup->closeButton =
                WideButton(c, "Decline", "DECLINE", "No, thanks", 770, MenuWidgets::Locked());
            popup->privacyButton = WideButton(c, "PrivacyPolicy", "PRIVACY_POLICY", "Privacy policy", 930,
                                              Color::FromRGBA32(60, 52, 116), 100);
            return popup->gameObject();
        });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::QuitPrefab()
{
    static const engine::Prefab prefab(
        "Popups/Quit",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<Quit>("Quit", parent, 720, &card);
            GameObject* c = card->gameObject();
            Title(c, "QUIT_TITLE", "Leave Tessel?");
            popup->yes = WideButton(c, "Yes", "LEAVE", "Leave", 260, kDanger);
            // Staying is the close button and has the accent colour; leaving gets the warning
            // colour and a separate field, so closing the popup by its close button doesn't count
            // as a yes.
            popup->closeButton = WideButton(c, "No", "STAY", "Stay", 440, MenuWidgets::Accent());
            return popup->gameObject();
        });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::ConfirmationPrefab()
{
    static const engine::Prefab prefab(
        "Popups/Confirmation",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            auto* popup = PopupPrefabs::CardPopup<Confirmation>("Confirmation", parent, 760, &card);
            GameObject* c = card->gameObject();
            // The label is kept on the popup so that its wording can be replaced; the text given
            // here is the general question.
            popup->question =
                MenuWidgets::Label(MenuWidgets::PlaceCentred("Question", c, 70, 720, 200)->gameObject(),
                                   "ARE_YOU_SURE", "Are you sure?", 64);
            popup->yesButton = WideButton(c, "Yes", "YES", "Yes", 320, MenuWidgets::Accent());
            // As in the quit question, "No" is the close button.
            popup->closeButton = WideButton(c, "No", "NO", "No", 500, MenuWidgets::Locked());
            return popup->gameObject();
        });
    return prefab;
}

const engine::Prefab& MenuPopupPrefabs::LoadingPrefab()
{
    static const engine::Prefab prefab(
        "Popups/Loading",
        [](GameObject* parent)
        {
            RectTransform* card = nullptr;
            // This builder sets no close button, so the wait has to be ended from code, through
            // Close or CloseInstant.
            auto* popup = PopupPrefabs::CardPopup<Loading>("Loading", parent, 360, &card);
            GameObject* c = card->gameObject();
            MenuWidgets::Label(MenuWidgets::PlaceCentred("Text", c, 110, 700, 140)->gameObject(), "LOADING",
                               "Loading…", 72);
            return popup->gameObject();
        });
    return prefab;
}

void MenuPopupPrefabs::RegisterAll()
{
    // Taking the addresses is fine because the accessors return statics, and calling them here
    // also builds the prefabs. A new template needs its accessor added to this list, or it isn't
    // registered.
    for (const engine::Prefab* prefab :
         {&SettingsPrefab(), &SettingsGamePrefab(), &ProfilePrefab(), &GDPRPrefab(), &QuitPrefab(),
          &ConfirmationPrefab(), &LoadingPrefab()})
        engine::Prefab::Register(*prefab);
}
} // namespace Tessel::Scripts::Popups
