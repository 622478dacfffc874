/*
 * Builds the popups around a level, from the goals shown before play to the win and lose cards.
 * Make creates a popup with its card, the card templates add what related popups share, and each
 * getter's builder adds its own parts and links them to the popup's fields. Offsets are measured
 * from the card's top, so heights and positions have to be changed together. Like the daily
 * prefabs, each one lives in a function-local static, and RegisterAll hands them all to the
 * engine.
 */
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/MissingTargetsLabel.h"
#include "Scripts/GUI/Labels/TargetPanelInPopup.h"
#include "Scripts/GUI/Labels/TargetPrefabs.h"
#include "Scripts/GUI/Labels/TargetScoreGUIElement.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Failed.h"
#include "Scripts/Popups/FailedScore.h"
#include "Scripts/Popups/FailedTimed.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "Scripts/Popups/PreFailed.h"
#include "Scripts/Popups/PreFailedTitleManager.h"
#include "Scripts/Popups/PrePlayScore.h"
#include "Scripts/Popups/PreWinBonus.h"
#include "Scripts/Popups/PreWinScore.h"
#include "Scripts/Popups/WinScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Tessel::Scripts::Popups
{
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using GUI::MenuWidgets;

namespace
{
// The common width of the text lines and rows, so that centred texts on a card line up.
constexpr float kInner = 760;
const Color kCaption = Color::FromRGBA32(200, 194, 255);
const Color kGold = Color::FromRGBA32(255, 214, 90);

// The popup `T` on a root named `name`, with its card of `height` as the part that grows in and out.
template <class T> T* Make(const char* name, GameObject* parent, float height, GameObject** card)
{
    RectTransform* c = nullptr;
    // CardPopup returns the popup component and gives the card's rect through its last argument.
    // Callers need both: the component for its fields, the card as parent for the contents.
    T* popup = PopupPrefabs::CardPopup<T>(name, parent, height, &c);
    *card = c->gameObject();
    return popup;
}

// A text of the language tables under `key` (`text` when they have none); with no key, `text` as set.
engine::Text* Text(const char* name, GameObject* card, float y, float h, const std::string& key,
                   const std::string& text, float size, const Color& color = Color::White())
{
    GameObject* rect = MenuWidgets::PlaceCentred(name, card, y, kInner, h)->gameObject();
    if (key.empty()) return MenuWidgets::Label(rect, text, size, color);
    return MenuWidgets::Label(rect, key, text, size, color);
}

// A row of the level's goals copied from the game's panel.
GUI::Labels::TargetPanelInPopup* Goals(GameObject* card, float y, bool animate)
{
    GameObject* row = MenuWidgets::PlaceCentred("Targets", card, y, kInner, 200)->gameObject();
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 90;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The children keep their own sizes and are not spread over the row. With the middle alignment
    // and a spacing of 90, one goal stands in the centre and several stay centred as a group.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* panel = row->AddComponent<GUI::Labels::TargetPanelInPopup>();
    // On for the card before the win, off for the pre-play and win cards.
    panel->animate = animate;
    return panel;
}

// A score bar of the popup's own, filled by the popup.
GUI::Labels::TargetScoreGUIElement* ScoreBar(GameObject* card, float y)
{
    using GUI::Labels::TargetPrefabs;
    // The rect takes its size from TargetPrefabs, the same constants FailedScorePrefab uses for
    // its place, so both bars fit when the panel's size changes.
    RectTransform* rect = MenuWidgets::PlaceCentred("ScoreBar", card, y, TargetPrefabs::kPanelWidth,
                                                    TargetPrefabs::kPanelHeight);
    GUI::Labels::TargetScoreGUIElement* bar =
        TargetPrefabs::BuildScoreBar(rect->gameObject(), "SCORE_CAPTION", "SCORE");
    bar->registers = false;
    return bar;
}

// A coin with "+2" under it: where the reward's coins start.
engine::Transform* CoinRoot(GameObject* card, float y)
{
    RectTransform* coin = MenuWidgets::PlaceCentred("CoinRoot", card, y, 90, 90);
    MenuWidgets::CoinIcon(coin->gameObject());
    return coin;
}

// Leaves the middle of the 780 high card free: the message ends at 210 and the coin starts at 640.
// The prefabs put their goals at 260 or their score bar at 290 into that gap.
template <class T> T* PreWinCard(const char* name, GameObject* parent, GameObject** card)
{
    T* popup = Make<T>(name, parent, 780, card);
    popup->messageText = Text("Message", *card, 50, 160, "WELL_DONE", "Well done!", 110, kGold);
    popup->coinRoot = CoinRoot(*card, 640);
    return popup;
}

// The shared parts leave a band between the star's end at 500 and Next at 740. Win fills it with
// goals from 520 to 720, WinScore with a caption and a score from 520 to 710; anything taller
// would run into the button.
template <class T> T* WinCard(const char* name, GameObject* parent, GameObject** card)
{
    T* popup = Make<T>(name, parent, 1060, card);
    popup->titleText = Text("Title", *card, 60, 130, "", "Level", 96);
    Text("Caption", *card, 190, 70, "COMPLETE", "Complete!", 60, kGold);
    auto* star = MenuWidgets::PlaceCentred("Star", *card, 280, 220, 220)->gameObject()->AddComponent<Image>();
    star->SetSprite(engine::ProceduralSprites::Star(5, 256, 0.48f));
    star->SetColor(kGold);
    // The star is decoration, so it takes no taps.
    star->SetRaycastTarget(false);
    popup->nextLevelButton = MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Next", *card, 740, 560, 150),
                                                     "NEXT", "Next", MenuWidgets::Accent(), 62);
    // Map is the popup's close button, while Next has a field of its own.
    popup->closeButton = MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Map", *card, 910, 560, 120),
                                                 "MAP", "Map", MenuWidgets::Locked(), 52);
    return popup;
}

// The lost Classic or Timed game's card: the title, the score with the best to beat (`failedStuff`) or under
// a star as the new best (`bestScoreStuff`), Retry and Menu from `buttonsY` down.
template <class T> T* LostGameCard(const char* name, GameObject* parent, GameObject** card, float buttonsY)
{
    // The height follows the buttons: Menu ends at buttonsY + 180 + 130 = buttonsY + 310, which
    // leaves 60 below it. Classic passes 680 and gets a card of 1050, Timed passes 730 and gets
    // 1100.
    T* popup = Make<T>(name, parent, buttonsY + 370, card);
    popup->titleText = Text("Title", *card, 60, 140, "GAME_OVER", "Game over", 104);

    // This group and the new-best group both fill the card and overlap, so just one of them may
    // show at a time; FailedClassic::ShowBest switches them as a pair.
    GameObject* failed = MenuWidgets::Fill("FailedStuff", *card)->gameObject();
    Text("ScoreCaption", failed, 260, 70, "SCORE", "Score", 50, kCaption);
    // The order of the two emplace_back calls matters: this score becomes entry 0, and the one in
    // the new-best group entry 1, which FailedClassic::AfterShowAnimation punches.
    popup->scoreText.emplace_back(Text("Score", failed, 330, 170, "", "0", 150));
    // The best line belongs to this group, so it disappears with it when the game sets a new best.
    popup->bestScoreText = Text("Best", failed, 510, 70, "", "", 50, kGold);
    popup->failedStuff = failed;

    GameObject* best = MenuWidgets::Fill("BestScoreStuff", *card)->gameObject();
    auto* star = MenuWidgets::PlaceCentred("Star", best, 220, 130, 130)->gameObject()->AddComponent<Image>();
    star->SetSprite(engine::ProceduralSprites::Star(5, 256, 0.48f));
    star->SetColor(kGold);
    star->SetRaycastTarget(false);
    Text("NewBest", best, 360, 80, "NEW_BEST", "New best!", 66, kGold);
    popup->scoreText.emplace_back(Text("Score", best, 440, 150, "", "0", 140));
    popup->bestScoreStuff = best;
    // Off from the start, so a card whose ShowBest has not run shows a single group and not both
    // on top of each other.
    best->SetActive(false);

    popup->retryButton =
        MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Retry", *card, buttonsY, 560, 150), "RETRY",
                                "Retry", MenuWidgets::Accent(), 62);
    popup->closeButton =
        MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Menu", *card, buttonsY + 180, 560, 130), "MENU",
                                "Menu", MenuWidgets::Locked(), 54);
    return popup;
}

template <class T>
T* PrePlayCard(const char* name, GameObject* parent, GameObject** card, const char* captionKey,
               const char* caption)
{
    // The title ends at 190 and the caption at 270, which leaves the rest of the 620 high card to
    // the goals or to the score to reach.
    T* popup = Make<T>(name, parent, 620, card);
    popup->titleText = Text("Title", *card, 60, 130, "", "Level", 96);
    Text("Caption", *card, 200, 70, captionKey, caption, 48, kCaption);
    return popup;
}
} // namespace

// The caption uses the key "COLLECT", the same one as the daily bonus's button, so a changed
// translation shows in both places.
const engine::Prefab& LevelPopupPrefabs::PrePlayPrefab()
{
    static const engine::Prefab prefab("Popups/PrePlay",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           PrePlayCard<PrePlay>("PrePlay", parent, &card, "COLLECT",
                                                                "Collect");
                                           Goals(card, 310, false);
                                           // The card lies two levels below the popup's root, and
                                           // the root is what a builder has to return. The
                                           // builders here all climb this way, so a change to the
                                           // nesting in CardPopup must be followed in each of
                                           // them.
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::PrePlayScorePrefab()
{
    static const engine::Prefab prefab(
        "Popups/PrePlayScore",
        [](GameObject* parent)
        {
            GameObject* card = nullptr;
            auto* popup = PrePlayCard<PrePlayScore>("PrePlayScore", parent, &card, "REACH", "Reach");
            // The number and the word under it are separate texts: the popup gets the number's
            // field, while "points" stays fixed.
            popup->scoreText = Text("Score", card, 290, 170, "", "0", 150, kGold);
            Text("Points", card, 460, 70, "POINTS", "points", 48, kCaption);
            return card->transform()->parent()->parent()->gameObject();
        });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::PreWinBonusPrefab()
{
    static const engine::Prefab prefab("Popups/PreWinBonus",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           auto* popup =
                                               PreWinCard<PreWinBonus>("PreWinBonus", parent, &card);
                                           // The panel is linked to the popup here, unlike in
                                           // PrePlay and Win, where the row is simply placed on
                                           // the card.
                                           popup->targetPanel = Goals(card, 260, true);
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::PreWinScorePrefab()
{
    static const engine::Prefab prefab("Popups/PreWinScore",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           auto* popup =
                                               PreWinCard<PreWinScore>("PreWinScore", parent, &card);
                                           // This popup shows a bar where PreWinBonus shows goals;
                                           // the rest of the two cards is the same.
                                           popup->scoreSlider = ScoreBar(card, 290);
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::WinPrefab()
{
    static const engine::Prefab prefab("Popups/Win",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           WinCard<Win>("Win", parent, &card);
                                           Goals(card, 520, false);
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::WinScorePrefab()
{
    static const engine::Prefab prefab("Popups/WinScore",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           auto* popup = WinCard<WinScore>("WinScore", parent, &card);
                                           Text("ScoreCaption", card, 520, 60, "SCORE", "Score", 46,
                                                kCaption);
                                           // The number sits directly under its caption, which
                                           // ends at 580, and ends at 710, 30 above the Next
                                           // button.
                                           popup->scoreText = Text("Score", card, 580, 130, "", "0", 120);
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::PreFailedPrefab()
{
    static const engine::Prefab prefab(
        "Popups/PreFailed",
        [](GameObject* parent)
        {
            GameObject* card = nullptr;
            // Tall enough for the video offer's row as well.
            auto* popup = Make<PreFailed>("PreFailed", parent, 1080, &card);
            // The title goes to a manager component on the card and not to a field of the popup.
            auto* title = card->AddComponent<PreFailedTitleManager>();
            title->titleText = Text("Title", card, 50, 150, "", "Continue with new pieces", 56);

            RectTransform* ring = MenuWidgets::PlaceCentred("Countdown", card, 210, 230, 230);
            auto* ringImage = ring->gameObject()->AddComponent<Image>();
            ringImage->SetSprite(engine::ProceduralSprites::Ring(256, 22, kGold));
            ringImage->SetRaycastTarget(false);
            // The number fills the ring's rect, so it stays inside the ring if that is moved.
            popup->timerText =
                MenuWidgets::Label(MenuWidgets::Fill("Seconds", ring->gameObject())->gameObject(), "5", 130);
            // The field holds the line's game object and not its Text, so the popup can switch the
            // whole line on or off.
            popup->timeLeftText =
                Text("TimeLeft", card, 460, 60, "MORE_TIME", "More time on the clock", 42, kCaption)
                    ->gameObject();
            auto* missing = card->AddComponent<GUI::Labels::MissingTargetsLabel>();
            missing->text = Text("Missing", card, 520, 60, "", "", 42, kCaption);

            // The three rows need 150 + 26 + 130 + 26 + 120 = 452, so they end at 610 + 452 = 1062
            // on the 1080 high card. The rect is taller than that, but the column fills from the
            // top, so the spare height stays empty.
            GameObject* buttons = MenuWidgets::PlaceCentred("Buttons", card, 610, kInner, 500)->gameObject();
            auto* column = buttons->AddComponent<engine::VerticalLayoutGroup>();
            column->spacing = 26;
            column->childAlignment = engine::TextAnchor::UpperCenter;
            column->childControlWidth = column->childControlHeight = false;
            column->childForceExpandWidth = column->childForceExpandHeight = false;

            RectTransform* pay = MenuWidgets::Place("Continue", buttons, 0, 0, 600, 150);
            // The button is made without a caption, because its caption, coin and price are placed
            // one by one below.
            popup->continueButton = MenuWidgets::MakeButton(pay, "", MenuWidgets::Accent(), 60);
            // The caption leads, the price follows: from the right in a right-to-left language.
            const bool rightToLeft = Localization::LocalizationManager::IsRightToLeft();
            // Mirrors a span of width `w` inside a row 600 wide. The caption at 40 with width 330
            // moves to 600 - 40 - 330 = 230, the coin from 390 to 140 and the price from 470 to
            // 20, so gaps and margins keep their sizes. The pay button and the last row both have
            // to stay 600 wide for this to hold.
            const auto across = [rightToLeft](float x, float w) { return rightToLeft ? 600 - x - w : x; };
            MenuWidgets::Label(
                MenuWidgets::Place("Caption", pay->gameObject(), across(40, 330), 0, 330, 150)->gameObject(),
                "CONTINUE", "Continue", 60);
            RectTransform* coin = MenuWidgets::Place("Coin", pay->gameObject(), across(390, 70), 40, 70, 70);
            MenuWidgets::CoinIcon(coin->gameObject());
            popup->continuePrice = MenuWidgets::Label(
                MenuWidgets::Place("Price", pay->gameObject(), across(470, 110), 0, 110, 150)->gameObject(),
                "15", 60);
            GameObject* offer = MenuWidgets::Place("VideoOffer", buttons, 0, 0, 600, 130)->gameObject();
            popup->rewardedHandler = PopupPrefabs::VideoOffer(offer, "Watch a video", 52);
            // Taken from the handler VideoOffer has just returned, so the popup and the handler
            // refer to the same button; the two lines cannot change places.
            popup->rewardButton = popup->rewardedHandler->rewardedButton;
            GameObject* row = MenuWidgets::Place("Row", buttons, 0, 0, 600, 120)->gameObject();
            // Two buttons of 290 with a gap of 20 fill the row. Mirrored, Restart moves from 0 to
            // 310 and "No thanks" from 310 to 0, so they swap sides.
            popup->restartButton =
                MenuWidgets::MakeButton(MenuWidgets::Place("Restart", row, across(0, 290), 0, 290, 120),
                                        "RESTART", "Restart", MenuWidgets::Secondary(), 48);
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::Place("GiveUp", row, across(310, 290), 0, 290, 120),
                                        "NO_THANKS", "No thanks", MenuWidgets::Locked(), 48);
            return card->transform()->parent()->parent()->gameObject();
        });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::FailedTargetsPrefab()
{
    static const engine::Prefab prefab(
        "Popups/FailedTargets",
        [](GameObject* parent)
        {
            GameObject* card = nullptr;
            // Uses the plain Failed class and leaves its `titleText` unset, which that class
            // allows: the fixed "Level failed" title is then not replaced and does not appear in
            // the dumped state.
            auto* popup = Make<Failed>("FailedTargets", parent, 900, &card);
            Text("Title", card, 60, 140, "LEVEL_FAILED", "Level failed", 100);
            Text("Caption", card, 210, 70, "OUT_OF_MOVES", "Out of moves", 50, kCaption);
            auto* missing = card->AddComponent<GUI::Labels::MissingTargetsLabel>();
            missing->text = Text("Missing", card, 320, 150, "", "", 50, kGold);
            popup->retryButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Retry", card, 540, 560, 150), "RETRY",
                                        "Retry", MenuWidgets::Accent(), 62);
            // The object is called "Menu", but its caption is the map's; as the close button it
            // gets Failed's leaving listeners.
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Menu", card, 730, 560, 130), "MAP", "Map",
                                        MenuWidgets::Locked(), 54);
            return card->transform()->parent()->parent()->gameObject();
        });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::FailedScorePrefab()
{
    static const engine::Prefab prefab(
        "Popups/FailedScore",
        [](GameObject* parent)
        {
            GameObject* card = nullptr;
            auto* popup = Make<FailedScore>("FailedScore", parent, 960, &card);
            Text("Title", card, 60, 140, "LEVEL_FAILED", "Level failed", 100);
            Text("Caption", card, 210, 70, "OUT_OF_MOVES", "Out of moves", 50, kCaption);
            using GUI::Labels::TargetPrefabs;
            // An empty place of the bar's size. FailedScore::Start puts the copy of the game's bar
            // there, so nothing shows in it before that.
            popup->scorePosition = MenuWidgets::PlaceCentred(
                "ScorePosition", card, 300, TargetPrefabs::kPanelWidth, TargetPrefabs::kPanelHeight);
            auto* missing = card->AddComponent<GUI::Labels::MissingTargetsLabel>();
            // One line of 70 here against 150 on the targets card, because the bar above takes the
            // room; it ends at 540, and Retry starts at 600.
            missing->text = Text("Missing", card, 470, 70, "", "", 48, kGold);
            popup->retryButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Retry", card, 600, 560, 150), "RETRY",
                                        "Retry", MenuWidgets::Accent(), 62);
            popup->closeButton =
                MenuWidgets::MakeButton(MenuWidgets::PlaceCentred("Menu", card, 790, 560, 130), "MAP", "Map",
                                        MenuWidgets::Locked(), 54);
            return card->transform()->parent()->parent()->gameObject();
        });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::FailedClassicPrefab()
{
    static const engine::Prefab prefab("Popups/FailedClassic",
                                       [](GameObject* parent)
                                       {
                                           GameObject* card = nullptr;
                                           // With the buttons at 680 there are 90 free units below
                                           // the new-best score, which ends at 590.
                                           LostGameCard<FailedClassic>("FailedClassic", parent, &card, 680);
                                           return card->transform()->parent()->parent()->gameObject();
                                       });
    return prefab;
}

const engine::Prefab& LevelPopupPrefabs::FailedTimedPrefab()
{
    static const engine::Prefab prefab(
        "Popups/FailedTimed",
        [](GameObject* parent)
        {
            GameObject* card = nullptr;
            // The buttons start 50 lower than on the Classic card to make room for the coin line,
            // which runs from 605 to 695.
            auto* popup = LostGameCard<FailedTimed>("FailedTimed", parent, &card, 730);
            // The coins won, between the new best and Retry: a coin and "+N", centred together.
            GameObject* line = MenuWidgets::PlaceCentred("CoinReward", card, 605, kInner, 90)->gameObject();
            auto* row = line->AddComponent<engine::HorizontalLayoutGroup>();
            row->spacing = 18;
            row->childAlignment = engine::TextAnchor::MiddleCenter;
            // The row sets the children's widths from what they prefer, so the amount is as wide
            // as its text and coin and number stay centred together, for "+7" as for "+120". The
            // 200 given to the amount below is just a starting width.
            row->childControlWidth = true;
            row->childControlHeight = false;
            row->childForceExpandWidth = row->childForceExpandHeight = false;
            RectTransform* coin = MenuWidgets::Place("CoinRoot", line, 0, 0, 80, 80);
            // Fixes the coin at 80 in the row; without it the width would depend on what the icon
            // itself prefers.
            auto* coinSize = coin->gameObject()->AddComponent<engine::LayoutElement>();
            coinSize->preferredWidth = coinSize->preferredHeight = 80;
            MenuWidgets::CoinIcon(coin->gameObject());
            RectTransform* amount = MenuWidgets::Place("Amount", line, 0, 0, 200, 90);
            // FailedTimed::OnEnable writes the amount into the first Text it finds under this
            // line, so another text placed ahead of this one would receive the number instead.
            auto* label = amount->gameObject()->AddComponent<Localization::LocalizedLabel>();
            label->SetFontSize(64);
            label->SetAlignment(engine::TextAnchor::MiddleCenter);
            label->SetColor(kGold);
            label->SetRaycastTarget(false);
            // The amount stays on one line even where its rect is narrower than the text.
            label->SetWrap(false);
            label->SetKey("", "+0");
            // The coins fly from the centre of this icon, so it has to remain a separate object
            // inside the line.
            popup->coinRoot = coin->gameObject();
            popup->winCoinText = line;
            // Hidden until FailedTimed::OnEnable finds at least one coin won; a game that wins
            // none shows no "+0".
            line->SetActive(false);
            return card->transform()->parent()->parent()->gameObject();
        });
    return prefab;
}

void LevelPopupPrefabs::RegisterAll()
{
    // The list holds pointers because an initializer list cannot hold references; they stay valid
    // since each getter returns a static. A new popup needs its getter added here to be registered
    // with the others.
    for (const engine::Prefab* prefab :
         {&PrePlayPrefab(), &PrePlayScorePrefab(), &PreWinBonusPrefab(), &PreWinScorePrefab(), &WinPrefab(),
          &WinScorePrefab(), &PreFailedPrefab(), &FailedTargetsPrefab(), &FailedScorePrefab(),
          &FailedClassicPrefab(), &FailedTimedPrefab()})
        engine::Prefab::Register(*prefab);
}
} // namespace Tessel::Scripts::Popups
