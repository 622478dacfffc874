// The popup stack over the shipped scene: opening, covering, closing, the fader, the back key and who takes
// input.
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Audio/AudioPrefabs.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "Scripts/Popups/Fader.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Popups/UIPanel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace Tessel::Scripts;
using Enums::EPopupResult;
using Popups::Popup;

namespace
{
// Two popup classes, so opening by class can tell them apart.
class Sheet : public Popup
{
};
class Notice : public Popup
{
};
// Two coin popup types deriving from PopupWithCurrencyLabel, so that a test can stack one on the
// other and check that the counter they share outlives the upper one.
class Purchase : public Popups::PopupWithCurrencyLabel
{
};
class Offer : public Popups::PopupWithCurrencyLabel
{
};

// Show and hide states of their own, without any behaviour calling the popup back.
std::shared_ptr<engine::AnimatorController> SilentPopupStates()
{
    // The clips carry no events, so only their lengths can tell a popup that a state is over. At
    // 60 frames a second, 0.2 s of show is 12 frames and 0.15 s of hide is 9, and the waits in the
    // test of silent states are chosen around these.
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "layers": [ { "name": "Base", "defaultState": "Idle",
        "states": [ { "name": "Idle", "loop": true, "clip": { "length": 1 } },
                    { "name": "popup_show", "clip": { "length": 0.2 } },
                    { "name": "popup_hide", "clip": { "length": 0.15 } } ] } ] })"));
}

// What a test varies in a popup template. Callers use designated initialisers, which must name
// fields in declaration order, so moving appearanceDelay after fade would stop the calls that set
// both from compiling.
struct Options
{
    float appearanceDelay = Popup::kDefaultAppearanceDelay;
    bool instantClose = false;
    bool closeButton = true;
    // When false, the template gets no Animator at all, so the popup has to show and close without
    // one.
    bool stateMachine = false;
    bool fade = true;
};

// Runs the popup manager in the level fixture's scene, with popup templates built in code instead
// of the game's own, so that each test picks the delay, closing style and button it needs.
class MenuManagerTest : public LevelFixture
{
protected:
    // Borrowed from the scene that the base fixture builds, and looked up again for each test in
    // SetUp. The fixture never deletes them.
    Popups::MenuManager* popups = nullptr;
    Popups::Fader* fader = nullptr;
    // Every result each popup reported, by object name.
    std::map<std::string, std::vector<EPopupResult>> reported;

    // The base SetUp has to come first, because it fills in `objects`, from which the manager and
    // then its fader are read.
    void SetUp() override
    {
        LevelFixture::SetUp();
        popups = objects.managers.menuManager;
        fader = popups->fader.Get();
        // A fatal failure here makes googletest skip the test body, so no test goes on to
        // dereference a null fader.
        ASSERT_NE(fader, nullptr);
    }

    void TearDown() override
    {
        // The registry of templates outlives a test. Clearing it drops the ones registered here,
        // but the game's own go with them, so RegisterContent has to follow or later tests would
        // find no shipped popups.
        engine::Prefab::UnregisterAll();
        GameScene::RegisterContent();
        LevelFixture::TearDown();
    }

    // A full-screen popup template of class T with an optional close button.
    template <class T> static const engine::Prefab* Template(const std::string& name, Options options = {})
    {
        // The path "Popups/" plus the name is how tests open the template by string and also the
        // key under which Open files its results. The builder runs later, once per opened popup,
        // so it captures name and options by value; references would dangle after Template
        // returns. Tests register one name repeatedly with different options and rely on the
        // latest ones being used.
        return engine::Prefab::Register(engine::Prefab(
            "Popups/" + name,
            [name, options](engine::GameObject* parent)
            {
                auto* root = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
                auto* rect = static_cast<engine::RectTransform*>(root->transform());
                // Anchors from corner to corner with no extra size stretch the popup over its
                // whole parent, whatever the screen's size.
                rect->SetAnchors({0, 0}, {1, 1});
                rect->SetSizeDelta({0, 0});
                root->AddComponent<engine::Image>();
                auto* popup = root->AddComponent<T>();
                popup->appearanceDelay = options.appearanceDelay;
                popup->instantClose = options.instantClose;
                popup->fade = options.fade;
                if (options.stateMachine)
                    root->AddComponent<engine::Animator>()->SetController(SilentPopupStates());
                // Without this child, popup->closeButton stays unset, which is the case where the
                // back key must leave the popup alone.
                if (options.closeButton)
                {
                    auto* button = engine::GameObject::CreateWith<engine::RectTransform>("Close", root);
                    button->AddComponent<engine::Image>();
                    popup->closeButton = button->AddComponent<GUI::CustomButton>();
                }
                return root;
            }));
    }

    // Shows the template and runs 30 frames, half a second, which outlasts the default delay and
    // the opening, so the popup comes back ready for input. A test that needs a popup while it is
    // still opening calls ShowPopup itself.
    Popup* Open(const engine::Prefab* popupTemplate)
    {
        // The result arrives only when the popup closes, long after this call has returned, so the
        // callback keeps its own copy of the template's name. It appends instead of overwriting,
        // so a result reported twice shows up as two entries.
        Popup* popup = popups->ShowPopup(popupTemplate, {},
                                         [this, name = popupTemplate->name()](EPopupResult result)
                                         { reported[name].push_back(result); });
        Frames(30);
        return popup;
    }

    // Lists the open popups from the bottom up, the one on top last.
    std::vector<Popup*> Stack() const { return popups->Stack(); }

    // Feeds the release through a frame of its own, so that a second call counts as a new press
    // and not as a key still held down.
    void PressBack()
    {
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
};

TEST_F(MenuManagerTest, APopupOverAnotherCoversItAndClosingItUncoversTheOneBelow)
{
    OpenClassic();
    Popup* a = Open(Template<Sheet>("A"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->phase(), Popup::Phase::Shown);
    EXPECT_TRUE(a->TakesInput());
    EXPECT_TRUE(fader->IsFaded());

    Popup* b = Open(Template<Notice>("B"));
    EXPECT_EQ(Stack(), (std::vector<Popup*>{a, b}));
    EXPECT_EQ(a->phase(), Popup::Phase::Covered);
    EXPECT_FALSE(a->TakesInput());
    EXPECT_TRUE(b->TakesInput());
    // A covered popup's own button ignores a press.
    a->closeButton->Click();
    Frames(30);
    EXPECT_FALSE(a->IsClosing());

    // The popup reports whatever `result` holds when it closes, so it is set before the click.
    // Cancel differs from the default Yes, which shows that the value really travels to the
    // opener.
    b->result = EPopupResult::Cancel;
    b->closeButton->Click();
    // The phase changes within the click itself, before a frame has run, while the popup stays on
    // the stack until its hiding is over.
    EXPECT_EQ(b->phase(), Popup::Phase::Closing);
    Frames(30);
    EXPECT_EQ(Stack(), std::vector<Popup*>{a});
    EXPECT_EQ(reported["Popups/B"], std::vector<EPopupResult>{EPopupResult::Cancel});
    EXPECT_TRUE(a->TakesInput());
    EXPECT_EQ(a->phase(), Popup::Phase::Shown);
    EXPECT_TRUE(fader->IsFaded()); // one popup is still open

    a->Close();
    Frames(30);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    // Closed without setting a result: Yes.
    EXPECT_EQ(reported["Popups/A"], std::vector<EPopupResult>{EPopupResult::Yes});
    EXPECT_EQ(fader->Alpha(), 0);
    // At the end the fader's object must be switched off, not merely transparent.
    EXPECT_FALSE(fader->fader->gameObject()->activeSelf());
}

// A popup may be asked to close from several places at once: its button, code, a delayed close or
// a level restart. Whatever pair comes, in either order, the opener must hear exactly one result.
TEST_F(MenuManagerTest, EveryPairOfCloseRequestsReportsOneResult)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The popup and
        // the game manager are passed in, the latter for the restart case.
        void (*twice)(Popup&, GameManager&);
    };
    const Case cases[] = {
        {"Close twice", [](Popup& p, GameManager&) { p.Close(), p.Close(); }},
        {"Close then instant", [](Popup& p, GameManager&) { p.Close(), p.CloseInstant(); }},
        {"instant then Close", [](Popup& p, GameManager&) { p.CloseInstant(), p.Close(); }},
        {"button then restart", [](Popup& p, GameManager& m) { p.closeButton->Click(), m.RestartLevel(); }},
        {"delayed then Close", [](Popup& p, GameManager&) { p.CloseDelay(), p.Close(); }},
    };
    OpenClassic();
    const engine::Prefab* sheet = Template<Sheet>("A");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reported.clear();
        Popup* popup = Open(sheet);
        // Restart is not the default result, so the comparison below fails if a second request
        // replaces the popup's own answer, as well as if it reports twice.
        popup->result = EPopupResult::Restart;
        c.twice(*popup, *manager);
        Frames(60);
        EXPECT_EQ(reported["Popups/A"], std::vector<EPopupResult>{EPopupResult::Restart});
        EXPECT_FALSE(popups->IsAnyPopupOpened());
    }
}

// Closing must not hang on a tween reaching its end. A restart kills all tweens, and a popup
// waiting for one of them would stay on the stack for good and never report.
TEST_F(MenuManagerTest, APopupWithoutAStateMachineClosesEvenWhenARestartKillsItsAnimation)
{
    OpenClassic();
    // A bare template: no popup component, no animation, no close button.
    const engine::Prefab* bare = engine::Prefab::Register(
        engine::Prefab("Popups/Bare", [](engine::GameObject* parent)
                       { return engine::GameObject::CreateWith<engine::RectTransform>("Bare", parent); }));
    for (const bool killed : {false, true})
    {
        SCOPED_TRACE(killed ? "tweens killed mid-close" : "animation runs out");
        reported.clear();
        Popup* popup = Open(bare);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->phase(), Popup::Phase::Shown);
        popup->Close();
        // Two frames put the close part-way through its animation, so the kill strikes a running
        // tween and not one that is yet to start or already done.
        Frames(2);
        if (killed) engine::TweenManager::KillAll(false);
        Frames(30);
        EXPECT_EQ(reported["Popups/Bare"].size(), 1u);
        EXPECT_FALSE(popups->IsAnyPopupOpened());
    }
}

TEST_F(MenuManagerTest, CloseAllPopupsClosesEveryOneWhateverHowTheyClose)
{
    OpenClassic();
    // Instant closers leave the stack during the walk: an index walk over the live stack skips every other.
    for (const bool instant : {true, false})
    {
        SCOPED_TRACE(instant ? "instant" : "animated");
        reported.clear();
        const Options options{.instantClose = instant};
        for (const char* name : {"A", "B", "C", "D"})
            Open(Template<Sheet>(name, options));
        ASSERT_EQ(Stack().size(), 4u);
        popups->CloseAllPopups();
        // Checked before any frame runs: the stack is empty at once even for popups that close
        // with an animation. The results are only counted after the 30 frames that follow.
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        Frames(30);
        for (const char* name : {"A", "B", "C", "D"})
            EXPECT_EQ(reported[std::string("Popups/") + name].size(), 1u) << name;
        EXPECT_EQ(fader->Alpha(), 0);
    }
}

// Opening and closing popups quickly leaves fades overlapping. The state at the end must match the
// latest request, in both directions: clear after a close, dark after an open.
TEST_F(MenuManagerTest, TheFaderFollowsTheLastRequestWhateverEarlierFadesStillDo)
{
    OpenClassic();
    const engine::Prefab* sheet = Template<Sheet>("A");
    // Closed before its fade-in had darkened the screen: the screen must not stay dim.
    Popup* early = popups->ShowPopup(sheet);
    // Long enough for the fade-in to have begun but not to finish, which the next line confirms,
    // so the close catches it half-way.
    Frames(2);
    ASSERT_FALSE(fader->IsFaded());
    early->CloseInstant();
    Frames(30);
    EXPECT_EQ(fader->Alpha(), 0);
    EXPECT_FALSE(fader->fader->gameObject()->activeSelf());

    // A new popup while the last one's fade-out runs: the late fade-out must not hide the fader under it.
    Popup* first = Open(sheet);
    first->Close();
    // A single frame leaves the fade-out running when the next popup opens.
    Frames(1);
    Open(sheet);
    Frames(30);
    EXPECT_TRUE(fader->IsFaded());
    EXPECT_TRUE(fader->fader->gameObject()->activeSelf());
}

TEST_F(MenuManagerTest, TheAppearanceDelayKeepsAPopupOutOfSightAndOutOfReach)
{
    OpenClassic();
    struct Case
    {
        float delay;
        bool shownNextFrame;
    };
    // One frame lasts about 0.017 s, so a delay of 0.01 s has run out by the next frame, while 0.3
    // s takes 18 frames and is over well within the 40 run below.
    for (const Case c : {Case{0.01f, true}, Case{0.3f, false}})
    {
        SCOPED_TRACE(c.delay);
        Popup* popup = popups->ShowPopup(Template<Sheet>("A", {.appearanceDelay = c.delay}));
        Frames(1);
        EXPECT_EQ(popup->TakesInput(), c.shownNextFrame);
        Frames(40);
        EXPECT_TRUE(popup->TakesInput());
        popup->CloseInstant();
        Frames(2);
    }
    // Covered while its delay runs: the delayed show must not make it answer input under the newer one.
    Popup* slow = popups->ShowPopup(Template<Sheet>("Slow", {.appearanceDelay = 0.3f}));
    // The slow popup is covered straight away. Open's 30 frames and the 30 after it make a full
    // second, so its 0.3 s delay ends while it is underneath.
    Popup* top = Open(Template<Notice>("Top"));
    Frames(30);
    EXPECT_FALSE(slow->TakesInput());
    EXPECT_TRUE(top->TakesInput());
    top->Close();
    Frames(30);
    EXPECT_TRUE(slow->TakesInput());
}

// With ShowPopupDelayed the wait happens before the popup joins the stack, unlike an ordinary
// ShowPopup, where the popup is on the stack and only its appearance is held back.
TEST_F(MenuManagerTest, ADelayedOpenWaitsItsTemplatesDelayDimsOnlyForAFadingPopupAndReportsOnce)
{
    OpenClassic();
    struct Case
    {
        const char* name;
        bool fade;
        float delay;
        // A delay of 0.2 s is 12 frames at 60 a second, so after 11 the popup must still be
        // absent. The least delay may end on the very next frame, so that case allows none.
        int framesClosed; // frames it is still off the stack
    };
    const Case cases[] = {
        {"fading, the least delay", true, Popup::kDefaultAppearanceDelay, 0},
        {"fading, a fifth of a second", true, 0.2f, 11},
        {"not fading", false, 0.2f, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reported.clear();
        int shown = 0;
        popups->ShowPopupDelayed(
            Template<Sheet>("A", {.appearanceDelay = c.delay, .fade = c.fade}), [&] { ++shown; },
            [this](EPopupResult r) { reported["late"].push_back(r); });
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        // The screen starts to dim at once, and only for a popup that fades.
        EXPECT_EQ(fader->TargetAlpha() > 0, c.fade);
        Frames(c.framesClosed);
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        Frames(60);
        ASSERT_TRUE(popups->IsAnyPopupOpened());
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(fader->IsFaded(), c.fade);
        popups->GetLastPopup()->Close();
        Frames(30);
        EXPECT_EQ(reported["late"], std::vector<EPopupResult>{EPopupResult::Yes});
        // Counted again after the close, to show that closing doesn't run the shown callback a
        // second time.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(fader->Alpha(), 0);
    }
    // A restart while it waits: it never appears and leaves nothing behind.
    reported.clear();
    popups->ShowPopupDelayed(Template<Sheet>("A", {.appearanceDelay = 0.2f}), {},
                             [this](EPopupResult r) { reported["late"].push_back(r); });
    // The restart comes in the same frame as the request, so the popup is still waiting and has no
    // place on the stack from which it could be closed.
    manager->RestartLevel();
    Frames(60);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_TRUE(reported["late"].empty());
    // The argument true includes inactive objects, so an instance that was built and left hidden
    // would be found too.
    EXPECT_EQ(engine::FindObjectOfType<Sheet>(true), nullptr);
    EXPECT_EQ(fader->Alpha(), 0);
}

TEST_F(MenuManagerTest, OpeningByClassOrPathReusesTheOpenOneAndAMissingPathIsLogged)
{
    OpenClassic();
    Template<Sheet>("Sheet");
    Template<Notice>("Notice");
    int firstShown = 0, secondShown = 0;
    Sheet* first = popups->ShowPopup<Sheet>([&] { ++firstShown; });
    ASSERT_NE(first, nullptr);
    Frames(30);
    // The second request gets the popup already open, and its own shown callback is dropped:
    // secondShown is still 0 after another 30 frames.
    EXPECT_EQ(popups->ShowPopup<Sheet>([&] { ++secondShown; }), first);
    EXPECT_EQ(popups->ShowPopup("Popups/Sheet"), first);
    Frames(30);
    EXPECT_EQ(Stack().size(), 1u);
    EXPECT_EQ(firstShown, 1);
    EXPECT_EQ(secondShown, 0);
    // A different class opens over it; the exact-class look-up tells them apart.
    Notice* notice = popups->ShowPopup<Notice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(popups->GetPopupOpened<Notice>(), notice);
    EXPECT_EQ(popups->GetPopupOpened<Sheet>(), first);
    // Both open popups derive from Popup, yet asking for the base class finds neither, because
    // only an exact class match counts.
    EXPECT_EQ(popups->GetPopupOpened<Popup>(), nullptr);

    // The capture has to exist before the failing call, or the message would be missed.
    engine::LogCapture log;
    EXPECT_EQ(popups->ShowPopup("Popups/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Popups/Nowhere"));
    EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(MenuManagerTest, TheBackKeyClosesOnlyTheTopPopupThroughItsButton)
{
    OpenClassic();
    Popup* a = Open(Template<Sheet>("A"));
    Open(Template<Notice>("B"));
    PressBack();
    Frames(30);
    EXPECT_EQ(Stack(), std::vector<Popup*>{a});
    EXPECT_EQ(reported["Popups/B"].size(), 1u);
    // A second press inside the first one's close, then one later: each closes at most one popup.
    PressBack();
    PressBack();
    Frames(30);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_EQ(reported["Popups/A"].size(), 1u);

    // Without a close button the key leaves the popup alone.
    Popup* fixed = Open(Template<Sheet>("Fixed", {.closeButton = false}));
    PressBack();
    Frames(30);
    EXPECT_EQ(Stack(), std::vector<Popup*>{fixed});
    // The key must not fall through the popup to the game screen either, which would leave the
    // game or open the pause.
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
}

TEST_F(MenuManagerTest, ALostGameOpensTheFailedPopupAndTapsStopAtIt)
{
    OpenClassic();
    TrayOfSquares();
    FillAllButDiagonal();
    Placed(120);
    // Six seconds at 60 frames a second.
    Frames(6 * 60); // the offer to continue counts down first
    ASSERT_EQ(EventManager::GameStatus(), EGameState::Failed);
    auto* failed = popups->GetPopupOpened<Popups::FailedClassic>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->phase(), Popup::Phase::Shown);
    EXPECT_TRUE(failed->TakesInput());

    // Over a cell and over a tray piece the pointer finds the popup, not the board.
    for (engine::GameObject* under : {static_cast<engine::GameObject*>(field->GetCell(0, 0)->gameObject()),
                                      tray->GetShapes().front()->gameObject()})
    {
        const auto rect = engine::SceneDump::ScreenRect(under);
        ASSERT_TRUE(rect.has_value());
        engine::GameObject* hit = engine::EventSystem::current()->ObjectUnder(rect->center());
        ASSERT_NE(hit, nullptr);
        // The object hit may be a button or label deep inside the popup, so the walk climbs its
        // parents until it meets the popup. If it runs off the root, t is null and the tap went to
        // something outside.
        const engine::Transform* t = hit->transform();
        while (t && t != failed->transform())
            t = t->parent();
        EXPECT_NE(t, nullptr) << hit->name() << " takes the tap";
    }

    // Menu is its close button: the back key leaves the lost game for the menu.
    PressBack();
    Frames(30);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
}

// A popup with its own Animator may or may not have a behaviour that reports the end of a state.
// Both ways it must become shown, run its shown callback once and report one result.
TEST_F(MenuManagerTest, APopupWhoseOwnStatesNeverCallBackStillShowsAndClosesInTime)
{
    OpenClassic();
    const engine::Prefab* animated = Template<Sheet>("Animated", {.stateMachine = true});
    for (const bool callsBack : {false, true})
    {
        SCOPED_TRACE(callsBack ? "the states call back" : "silent states");
        reported.clear();
        int shown = 0;
        Popup* popup = popups->ShowPopup(
            animated, [&] { ++shown; }, [this](EPopupResult r) { reported["animated"].push_back(r); });
        ASSERT_NE(popup, nullptr);
        Frames(3);
        // Three frames in, the show state is still playing, so the callback made by hand next
        // comes ahead of the time at which the popup would finish unaided.
        ASSERT_EQ(popup->phase(), Popup::Phase::Opening);
        if (callsBack) popup->AfterShowAnimation();
        Frames(15); // 0.25 s after opening: the 0.2 s show state is over
        EXPECT_EQ(popup->phase(), Popup::Phase::Shown);
        EXPECT_EQ(shown, 1);
        popup->Close();
        // The hide state lasts 9 frames. The callback comes after 3, and the 12 that follow let
        // the silent case run out too; in the other case they would expose a second report.
        Frames(3);
        if (callsBack) popup->AfterHideAnimation();
        Frames(12);
        EXPECT_EQ(reported["animated"], std::vector<EPopupResult>{EPopupResult::Yes});
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        EXPECT_EQ(shown, 1);
    }
}

// One counter panel serves every coin popup, so it must go by whether any of them is still open,
// not by which one closed last.
TEST_F(MenuManagerTest, ACoinPopupShowsTheCounterOverTheFaderUntilTheLastCoinPopupCloses)
{
    OpenClassic();
    auto* panel = engine::FindObjectOfType<Popups::UIPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    auto* coins = Data::ResourceManager::Find("Coins");
    ASSERT_NE(coins, nullptr);

    Popup* purchase = Open(Template<Purchase>("Purchase"));
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    // Drawn over the fader and the popups, and rewards fly into it rather than into the dimmed one below.
    const auto* panelCounter = panel->gameObject()->GetComponentInChildren<GUI::Labels::LabelAnim>();
    EXPECT_EQ(GUI::Labels::LabelAnim::FindLabelForResource(coins), panelCounter);
    // A later sibling is drawn on top, so the panel has to come after the surface that holds the
    // popups.
    EXPECT_GT(panel->transform()->GetSiblingIndex(), popups->uiSurface->GetSiblingIndex());

    // A plain popup over it leaves the counter; a second coin popup closing keeps it for the first.
    Popup* offer = Open(Template<Offer>("Offer"));
    offer->Close();
    Frames(30);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Popup* notice = Open(Template<Notice>("Notice"));
    notice->Close();
    Frames(30);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    purchase->Close();
    Frames(30);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    // Closed at once, before its show had ended: the counter never stays up.
    Popup* quick = popups->ShowPopup(Template<Purchase>("Purchase"));
    Frames(30);
    quick->CloseInstant();
    Frames(2);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(MenuManagerTest, SpendingCoinsInAPopupPlaysItsSoundAndAnEffectThatRemovesItself)
{
    OpenClassic();
    // The content root is a global setting. It points at the real content only while the clips are
    // assigned and is then put back, so other tests find it as it was.
    const std::filesystem::path audioRoot = engine::AudioClip::contentRoot();
    engine::AudioClip::SetContentRoot(TESSEL_CONTENT_DIR);
    Audio::AudioPrefabs::AssignClips(*Audio::SoundBase::instance());
    engine::AudioClip::SetContentRoot(audioRoot);
    auto* purchase = static_cast<Popups::PopupWithCurrencyLabel*>(Open(Template<Purchase>("Purchase")));
    purchase->ShowCoinsSpendFX(purchase->transform()->position());
    const auto& recent = Audio::SoundBase::instance()->recentSounds();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back(), "CoinsSpend");
    // The effect is created next to the popup, under the same parent, and is known only by its
    // name with the suffix given to instances.
    engine::Transform* parent = purchase->transform()->parent();
    engine::GameObject* fx = nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name() == "CoinsSpendFX(Clone)")
            fx = parent->GetChild(i)->gameObject();
    ASSERT_NE(fx, nullptr);
    // After the effect destroys itself the raw pointer would dangle. The weak reference turns
    // false instead, which is what the test looks for.
    const engine::WeakRef<engine::GameObject> weak(fx);
    Frames(60);
    EXPECT_FALSE(weak);
}

namespace
{
// Sibling indices from the root down: one canvas draws its objects in this order, first to last.
std::vector<int> DrawPosition(const engine::GameObject* go)
{
    // Vectors compare element by element, so {0, 2, 5} comes before {0, 3}: the branch at index 2
    // is drawn before the one at 3, however deep it goes. A parent's path is a prefix of its
    // child's and so also compares as smaller, as a parent is drawn first.
    std::vector<int> path;
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        path.insert(path.begin(), t->GetSiblingIndex());
    return path;
}
} // namespace

TEST_F(MenuManagerTest, AClearingMovesFloatingPointsDrawUnderAPopupOpenedOverTheBoard)
{
    OpenClassic();
    PutRow(3);
    Placed(8); // the points are rising from the cleared row
    ASSERT_EQ(scored.size(), 1u);
    Popup* popup = popups->ShowPopup(Template<Sheet>("Sheet"), {}, {});
    Frames(10);
    std::vector<Gameplay::FX::ScoreText*> rising;
    for (auto* text : engine::FindObjectsOfType<Gameplay::FX::ScoreText>())
        if (text->isPlaying()) rising.push_back(text);
    // Without this check the loop below would pass on an empty list, having compared nothing.
    ASSERT_FALSE(rising.empty()) << "the points are still rising under the popup";
    for (const auto* text : rising)
    {
        EXPECT_LT(DrawPosition(text->gameObject()), DrawPosition(popup->gameObject()));
        EXPECT_LT(DrawPosition(text->gameObject()), DrawPosition(fader->fader->gameObject()))
            << "the fader dims them with the board";
    }
    // The coins a popup pays still fly over it.
    EXPECT_GT(DrawPosition(scene->Find("Canvas/FX")), DrawPosition(popup->gameObject()));
}

TEST_F(MenuManagerTest, ARewardFromAPopupOverTheMenuFliesIntoItsCounterAndItsCoinsReturn)
{
    ShowMenu();
    ASSERT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    // The board is off on the menu, so anything hanging under it would be off as well. That is why
    // the pools' root is checked further down.
    ASSERT_FALSE(board->activeInHierarchy());
    Data::ResourceObject* coins = Data::ResourceManager::Find("Coins");
    const int before = coins->GetValue();
    Popup* purchase = Open(Template<Purchase>("Purchase"));
    auto* counter = GUI::Labels::LabelAnim::FindLabelForResource(coins);
    ASSERT_NE(counter, nullptr);
    GUI::Labels::LabelAnim::Grant(coins, 25, purchase->transform()->position(), nullptr);
    // The amount is added at once, before any coin has flown. The same check after the landing
    // shows that the flight adds nothing more.
    EXPECT_EQ(coins->GetValue(), before + 25);
    // The coins fly on the effects layer over the popup, and their pools sit on a root that stays on whatever
    // the screen.
    engine::GameObject* layer = scene->Find("Canvas/FX");
    engine::GameObject* pools = scene->Find("Canvas/FXPool");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(pools, nullptr);
    // Counts the children that are really visible. A coin switched off or moved back to its pool
    // drops out of the count.
    auto activeChildren = [](engine::GameObject* go)
    {
        int n = 0;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            n += go->transform()->GetChild(i)->gameObject()->activeInHierarchy();
        return n;
    };
    // At 40 frames the coins are still in the air, and the whole grant of 25 counts as one flight,
    // not one per coin. After 60 more they have all landed.
    Frames(40);
    EXPECT_TRUE(pools->activeInHierarchy());
    EXPECT_EQ(counter->flightsInProgress(), 1);
    EXPECT_GT(activeChildren(layer), 0);
    Frames(60);
    EXPECT_EQ(counter->flightsInProgress(), 0);
    EXPECT_EQ(coins->GetValue(), before + 25);
    EXPECT_EQ(activeChildren(layer), 0) << "every coin went back to its pool";
}

TEST_F(MenuManagerTest, EveryPopupIsAnnouncedAsItOpensStartsClosingAndHasClosed)
{
    OpenClassic();
    std::vector<std::string> heard;
    // Registers a listener that records the event, the popup's name and whether the stack still
    // holds a popup at that moment, so that one list of strings shows both the order and the
    // stack's state.
    auto listen = [&](Popup::PopupEvents& events, const char* what)
    {
        events.Add(System::Callback<Popup*>(this, what,
                                            [&, what](Popup* p)
                                            {
                                                heard.push_back(
                                                    std::string(what) + " " + p->gameObject()->name() +
                                                    (popups->IsAnyPopupOpened() ? " stacked" : ""));
                                            }));
    };
    listen(Popup::OnOpenPopup(), "open");
    listen(Popup::OnBeforeCloseAction(), "closing");
    listen(Popup::OnClosePopup(), "closed");
    for (const bool instant : {false, true})
    {
        SCOPED_TRACE(instant ? "instant" : "animated");
        heard.clear();
        Popup* popup = popups->ShowPopup(Template<Sheet>("A", {.instantClose = instant}), {},
                                         [&](EPopupResult) { heard.push_back("result"); });
        Frames(30);
        const std::string name = popup->gameObject()->name();
        // The second close must add nothing to the list, whether the first one finished at once or
        // is still animating.
        popup->Close();
        popup->Close();
        Frames(30);
        // Closed once, off the stack before the notice, the opener last.
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"open " + name + " stacked", "closing " + name + " stacked",
                                            "closed " + name, "result"}));
    }
    // The events are shared by all popups and outlive the test, while the listeners hold
    // references to its local variables, so they have to go before it returns. Each is named by
    // the owner and label it was added with; its function plays no part here and is left empty.
    Popup::OnOpenPopup().Remove(System::Callback<Popup*>(this, "open", {}));
    Popup::OnBeforeCloseAction().Remove(System::Callback<Popup*>(this, "closing", {}));
    Popup::OnClosePopup().Remove(System::Callback<Popup*>(this, "closed", {}));
}
} // namespace
