// The shipped screens use the game's own widgets: every button is a game button, every coin counter follows
// the balance and a coin popup's counter covers the screen's own.
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/BackgroundChanger.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "Scripts/GUI/Labels/TargetPrefabs.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Profile.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Prefab.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <optional>
#include <string>

using namespace Tessel::Scripts;

using ShippedScreensTest = BuiltFlowFixture;

TEST_F(ShippedScreensTest, EveryButtonOfEveryScreenIsAGameButton)
{
    // The names are collected instead of failing inside the walk, so a failure can name an
    // offending button once the whole scene has been visited.
    std::vector<std::string> plain;
    int buttons = 0;
    scene->VisitAll(
        [&](engine::GameObject* go)
        {
            // The lookup asks for the engine's base button type, so plain and game buttons both
            // come back and the cast below tells them apart.
            for (auto* button : go->GetComponents<engine::Button>())
            {
                ++buttons;
                if (!dynamic_cast<GUI::CustomButton*>(button)) plain.push_back(go->name());
            }
        });
    // Without this floor a walk that found no buttons would leave the list empty and pass.
    EXPECT_GT(buttons, 5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(plain.empty()) << plain.front();
}

TEST_F(ShippedScreensTest, TheCoinCountersOfTheMenuAndTheGameFollowTheBalance)
{
    Data::ResourceObject* coins = Data::ResourceManager::Find("Coins");
    ASSERT_TRUE(coins);
    // Hidden counters are included, because just one of the three is on display at a time.
    // Collecting them once lets the same list be checked again after every screen change.
    const auto counters = engine::FindObjectsOfType<GUI::Labels::ResourceLabel>(true);
    ASSERT_EQ(counters.size(), 3u) << "the menu's, the game screen's and the one coin popups show";
    for (auto* label : counters)
        EXPECT_TRUE(label->GetComponent<GUI::Labels::LabelAnim>()) << "rewards can fly into it";
    // Reads the texts afresh on each call and skips hidden counters. Comparing the result with a
    // one-element list therefore checks two things at once: exactly one counter is visible, and it
    // has the right text.
    auto shown = [&]
    {
        std::vector<std::string> texts;
        for (auto* label : counters)
            if (label->gameObject()->activeInHierarchy()) texts.push_back(label->text->text());
        return texts;
    };

    coins->Set(42);
    EXPECT_EQ(shown(), std::vector<std::string>{"42"});
    classicButton->Press();
    // The press needs a frame to take effect. The counter that appears must already read 42,
    // although the balance was set before this screen opened.
    Frames(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"42"});
    // 42 + 8 gives 50, and no frame passes before the check, so a visible counter has to change
    // within the Add call itself.
    coins->Add(8);
    EXPECT_EQ(shown(), std::vector<std::string>{"50"});
    manager->MainMenu();
    Frames(1);
    EXPECT_EQ(shown(), std::vector<std::string>{"50"}) << "the menu's counter catches up when shown";
}

TEST_F(ShippedScreensTest, EachGameOpensOnAnotherBackgroundThanTheLast)
{
    auto* changer = engine::FindObjectOfType<GUI::BackgroundChanger>(true);
    ASSERT_TRUE(changer);
    // With a single background two games in a row could not differ, so the comparison at the end
    // needs at least two.
    ASSERT_GE(changer->backgrounds.size(), 2u);
    auto* image = changer->GetComponent<engine::Image>();
    // Textures are compared, not indices, so the test sees what the image really displays.
    std::vector<engine::TextureId> shown;
    for (int game = 0; game < 6; ++game)
    {
        classicButton->Press();
        Frames(2);
        // Sampled while the game is open and before going back to the menu, giving one entry per
        // game.
        shown.push_back(image->sprite().texture);
        ASSERT_GE(manager->GetLastBackgroundIndex(), 0) << "the level load drew one";
        manager->MainMenu();
        Frames(31); // the menu's show, then its buttons are free again
    }
    // Starts at 1 because the first game has no predecessor: six games give five comparisons. Only
    // neighbours must differ, so a background may return later.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "game " << i;
}

// The counter a coin popup shows over the fader covers the menu's own exactly, in portrait and landscape, in
// English and in Persian (where both sit in the top left corner).
TEST_F(ShippedScreensTest, ACoinPopupsCounterCoversTheScreensOwnInEveryLayout)
{
    // Looked up once, before the loops. Its rectangle is measured again in each pass, since
    // language and screen size move it.
    engine::GameObject* own = menuGroup->Find("Frame/Coins");
    ASSERT_TRUE(own);
    // Four passes in all: English portrait, English landscape, then Persian portrait and Persian
    // landscape.
    for (const bool persian : {false, true})
        for (const bool landscape : {false, true})
        {
            SCOPED_TRACE(std::string(persian ? "Persian" : "English") +
                         (landscape ? ", landscape" : ", portrait"));
            Localization::LocalizationManager::ChooseLanguage(
                persian ? Localization::SystemLanguage::Persian : Localization::SystemLanguage::English);
            const int w = landscape ? 1920 : 1080, h = landscape ? 1080 : 1920;
            // Language and size are both set before these frames run, so the layout has settled
            // for the new combination when the popup opens.
            engine::Screen::SetSize(w, h);
            Frames(2);
            auto* profile = objects.managers.menuManager->ShowPopup<Popups::Profile>();
            ASSERT_TRUE(profile);
            // Gives the popup time to open before anything is measured.
            Frames(30);
            // The panel is looked up under the canvas and not under the popup, because it is a
            // separate object that coin popups bring up.
            engine::GameObject* panel = objects.canvas->Find("CurrencyPanel/Frame/Coins");
            ASSERT_TRUE(panel && panel->activeInHierarchy());
            // Both results can be empty, so they are asserted before being dereferenced below.
            const auto a = engine::SceneDump::ScreenRect(own), b = engine::SceneDump::ScreenRect(panel);
            ASSERT_TRUE(a && b);
            // Two pixels of slack absorb rounding in the layout. Left edge, top and width are
            // compared.
            EXPECT_NEAR(a->x, b->x, 2);
            EXPECT_NEAR(a->y, b->y, 2);
            EXPECT_NEAR(a->width, b->width, 2);
            // One equality covers both directions. In portrait the middle is 1080 / 2 = 540, so
            // the left edge must be below 540 in Persian and at 540 or beyond in English.
            EXPECT_EQ(a->x < w / 2, persian) << "the counter's corner";
            // The popup is closed and given time to go, so the next pass opens a new one under its
            // own language and size.
            profile->Close();
            Frames(30);
        }
}

// A caption leads and its amount follows, each on its own side: a score bar's caption and goal, the continue
// offer's caption and price, swapped in Persian so they read from the right and never overlap.
TEST_F(ShippedScreensTest, InPersianACaptionAndItsAmountSwapSides)
{
    for (const bool persian : {false, true})
    {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Localization::LocalizationManager::ChooseLanguage(persian ? Localization::SystemLanguage::Persian
                                                                  : Localization::SystemLanguage::English);
        engine::ConstructionScope scope;
        // Bar and offer are built inside the loop, after the language is chosen, so each pass
        // checks widgets made for that language.
        engine::GameObject* bar =
            GUI::MenuWidgets::Place("Bar", menuGroup, 0, 0, GUI::Labels::TargetPrefabs::kPanelWidth, 140)
                ->gameObject();
        GUI::Labels::TargetPrefabs::BuildScoreBar(bar, "GOAL", "GOAL");
        engine::GameObject* offer =
            engine::Instantiate(Popups::LevelPopupPrefabs::PreFailedPrefab(), menuGroup);
        Frames(1);
        // Gives the left edge of a child on screen. A missing child records a failure with its
        // path and yields 0, so the test carries on to the clean-up without dereferencing null.
        const auto x = [](engine::GameObject* parent, const char* path)
        {
            engine::GameObject* go = parent->Find(path);
            const auto rect = go ? engine::SceneDump::ScreenRect(go) : std::nullopt;
            EXPECT_TRUE(rect) << path;
            return rect ? rect->x : 0.0f;
        };
        // In English the caption starts left of the total, so the comparison is false and equals
        // persian. In Persian both flip to true.
        EXPECT_EQ(x(bar, "Caption") > x(bar, "Total"), persian);
        const std::string pay = "Frame/Card/Buttons/Continue/";
        EXPECT_EQ(x(offer, (pay + "Caption").c_str()) > x(offer, (pay + "Price").c_str()), persian);
        // Both objects hang under the menu, which outlives the pass, so they are removed before
        // the next language builds its own pair.
        engine::Object::DestroyImmediate(bar);
        engine::Object::DestroyImmediate(offer);
    }
}
