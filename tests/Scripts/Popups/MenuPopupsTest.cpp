// The menus' popups over the shipped scene: the settings and pause popup (saving, pausing, the audio
// switches, the vibration level), the profile's skins, the consent notice, the quit and yes-or-no questions.
#include "Scripts/Audio/AudioSettingsUI.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/Popups/Fader.h"
#include "Scripts/Popups/GDPR.h"
#include "Scripts/Popups/MainMenu.h"
#include "Scripts/Popups/Profile.h"
#include "Scripts/Popups/Quit.h"
#include "Scripts/Popups/Settings.h"
#include "Scripts/System/GameState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/SceneDump.h"
#include "engine/platform/services/ApplicationQuit.h"
#include "engine/platform/services/HeadlessOpenUrl.h"
#include "engine/platform/services/HeadlessShare.h"
#include "engine/platform/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace Tessel::Scripts;
using Enums::EPopupResult;

namespace
{
class MenuPopupsTest : public LevelFixture
{
protected:
    Popups::MenuManager* popups = nullptr;

    void SetUp() override
    {
        LevelFixture::SetUp();
        popups = objects.managers.menuManager;
    }

    template <class T> T* Open()
    {
        T* popup = popups->ShowPopup<T>();
        Frames(30);
        return popup;
    }

    // The in-game pause, as the pause button opens it.
    Popups::Settings* Pause()
    {
        Popups::Settings::OpenPause();
        Frames(30);
        return dynamic_cast<Popups::Settings*>(popups->GetLastPopup());
    }

    static int Coins()
    {
        const Data::ResourceObject* coins = Data::ResourceManager::Find("Coins");
        return coins ? coins->GetValue() : -1;
    }
    static void SetCoins(int amount) { Data::ResourceManager::Find("Coins")->Set(amount); }
};

TEST_F(MenuPopupsTest, ThePauseButtonPausesAndSavesAGameInPlayAndResumeLetsItGoOn)
{
    OpenClassic();
    PutRow(7, 3);
    objects.game.board.classic->SetScores(30, 30);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    Popups::Settings* pause = Pause();
    ASSERT_TRUE(pause);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Pause);
    const auto saved = Tessel::Scripts::System::GameState::Load(EGameMode::Classic);
    ASSERT_TRUE(saved) << "opening the pause saves the game, as leaving the application would";
    EXPECT_EQ(saved->score, 30);

    // A tap on the board does nothing under the popup; Resume (its close button) plays on.
    pause->closeButton->Click();
    Frames(30);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
}

// Menu leaves the game from the pause: the screen change stops every tween half-way, and still no dimmed,
// tap-eating fader stays over the main menu.
TEST_F(MenuPopupsTest, LeavingTheGameFromThePauseLeavesTheMenuClearAndResponsive)
{
    OpenClassic();
    Popups::Settings* pause = Pause();
    ASSERT_TRUE(pause);
    pause->back->Click();
    Frames(60);
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    ASSERT_TRUE(popups->fader);
    EXPECT_FLOAT_EQ(popups->fader->Alpha(), 0.0f);
    adventureButton->Press();
    Frames(5);
    EXPECT_EQ(states->CurrentState(), EScreenStates::Map);
}

// Retry and Menu from the pause ask first when they would throw the game in play away: Retry always, Menu
// for an Adventure level (a Classic game was saved when the pause opened and comes back). No keeps the
// game paused under the pause; Yes goes on.
TEST_F(MenuPopupsTest, ThePauseAsksBeforeThrowingTheGameInPlayAway)
{
    struct Case
    {
        const char* name;
        bool adventure;
        bool retry;
        bool asks;
    };
    for (const Case c :
         {Case{"Classic, Menu", false, false, false}, Case{"Classic, Retry", false, true, true},
          Case{"Adventure, Menu", true, false, true}})
    {
        SCOPED_TRACE(c.name);
        if (c.adventure)
        {
            loader->StartGameScene(1);
            // The goals' banner shows (after a short delay) before play.
            Frames(60);
            for (int i = 0; i < 20 && popups->IsAnyPopupOpened(); ++i)
                Frames(30);
            ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
            ASSERT_FALSE(popups->IsAnyPopupOpened());
        }
        else
            OpenClassic();
        Popups::Settings* pause = Pause();
        ASSERT_TRUE(pause);
        GUI::CustomButton* button = c.retry ? pause->retryButton.Get() : pause->back.Get();
        if (c.asks)
        {
            button->Click();
            Frames(40);
            auto* question = popups->GetPopupOpened<Popups::Confirmation>();
            ASSERT_TRUE(question);
            question->closeButton->Click();
            Frames(40);
            EXPECT_EQ(popups->GetLastPopup(), pause) << "No: the pause is back";
            EXPECT_EQ(EventManager::GameStatus(), EGameState::Pause);
            EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
            button->Click();
            Frames(40);
            question = popups->GetPopupOpened<Popups::Confirmation>();
            ASSERT_TRUE(question);
            question->yesButton->Click();
        }
        else
        {
            button->Click();
            Frames(5);
            EXPECT_FALSE(popups->GetPopupOpened<Popups::Confirmation>());
        }
        Frames(60);
        if (c.retry)
        {
            EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
            EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing) << "started again";
        }
        else
            EXPECT_EQ(states->CurrentState(), c.adventure ? EScreenStates::Map : EScreenStates::MainMenu);
        EXPECT_FALSE(popups->IsAnyPopupOpened());
        manager->MainMenu();
        Frames(10);
        if (states->CurrentState() != EScreenStates::MainMenu) manager->MainMenu();
        Frames(10);
    }
}

// The back key in a game does what the pause button does: the game pauses (a countdown stops) under the
// in-game settings; a second press resumes.
TEST_F(MenuPopupsTest, TheBackKeyInAGamePausesItUnderTheInGameSettings)
{
    OpenClassic();
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Frames(30);
    auto* pause = dynamic_cast<Popups::Settings*>(popups->GetLastPopup());
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->gameObject()->name(), "SettingsGame(Clone)");
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Pause);
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Frames(30);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

// A Timed game's countdown holds while the pause is up, whether the pause button or the back key opened it,
// and runs again after Resume.
TEST_F(MenuPopupsTest, TheCountdownHoldsUnderThePause)
{
    loader->StartGameSceneTimed();
    Frames(40);
    ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
    Gameplay::Managers::TimerManager* timer = objects.game.board.timer;
    for (const bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "back key" : "pause button");
        if (backKey)
        {
            engine::Input::PushKey(engine::KeyCode::Escape, true);
            Frames(1);
            engine::Input::PushKey(engine::KeyCode::Escape, false);
            Frames(30);
        }
        else
            Pause();
        auto* pause = dynamic_cast<Popups::Settings*>(popups->GetLastPopup());
        ASSERT_TRUE(pause);
        const float held = timer->remainingTime;
        Frames(180);
        EXPECT_FLOAT_EQ(timer->remainingTime, held);
        pause->closeButton->Click();
        Frames(60);
        EXPECT_LT(timer->remainingTime, held);
    }
}

// Only a game in play or paused is saved: not a lost one (its record was just deleted), not a tutorial board.
TEST_F(MenuPopupsTest, TheSettingsNeverSaveALostGameOrATutorialBoard)
{
    OpenClassic();
    level->SetLose();
    Frames(kMoveFrames);
    popups->CloseAllPopups();
    Frames(30);
    ASSERT_NE(EventManager::GameStatus(), EGameState::Playing);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    popups->ShowPopup(std::string_view(Popups::Settings::kGameTemplate));
    Frames(30);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic")) << "a lost game came back as saved";
    popups->CloseAllPopups();
    Frames(30);

    manager->MainMenu();
    Frames(5);
    manager->ReplayTutorial();
    Frames(40);
    ASSERT_TRUE(level->IsTutorialLoad());
    Pause();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic")) << "the tutorial board was saved";
}

TEST_F(MenuPopupsTest, TheFirstSettingsWriteFullVibrationAndTheSliderStoresItsValue)
{
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("VibrationLevel"));
    manager->MainMenu(); // the settings open from the menu
    Frames(5);
    auto* settings = Open<Popups::Settings>();
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("VibrationLevel"), 1.0f);
    EXPECT_FLOAT_EQ(settings->vibrationSlider->value(), 1.0f);
    settings->vibrationSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("VibrationLevel"), 0.25f);
    settings->Close();
    Frames(30);
    settings = Open<Popups::Settings>();
    EXPECT_FLOAT_EQ(settings->vibrationSlider->value(), 0.25f);
}

// The music and sound switches set the mixer's parameters: 0 dB on, silence off, and show what is stored.
TEST_F(MenuPopupsTest, TheAudioSwitchesSetTheMixerAndShowTheStoredState)
{
    engine::PlayerPrefs::SetInt("Music", 0);
    auto* settings = Open<Popups::Settings>();
    ASSERT_TRUE(settings);
    auto* audio = settings->gameObject()->GetComponentInChildren<Audio::AudioSettingsUI>();
    ASSERT_TRUE(audio);
    engine::AudioMixer& mixer = engine::AudioMixer::Main();
    const auto db = [&mixer](const char* parameter)
    {
        float value = 1;
        mixer.GetFloat(parameter, value);
        return value;
    };
    EXPECT_FLOAT_EQ(audio->musicButton->value(), 0.0f);
    EXPECT_FLOAT_EQ(db("musicVolume"), engine::AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(audio->soundButton->value(), 1.0f);
    EXPECT_FLOAT_EQ(db("soundVolume"), 0.0f);

    struct Step
    {
        engine::Slider* slider;
        float value;
        const char* key;
        const char* parameter;
    };
    for (const Step& step : {Step{audio->musicButton.Get(), 1, "Music", "musicVolume"},
                             Step{audio->soundButton.Get(), 0, "Sound", "soundVolume"},
                             Step{audio->soundButton.Get(), 1, "Sound", "soundVolume"}})
    {
        SCOPED_TRACE(std::string(step.key) + " to " + std::to_string(step.value));
        step.slider->SetValue(step.value);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(step.key), static_cast<int>(step.value));
        EXPECT_FLOAT_EQ(db(step.parameter), step.value > 0 ? 0.0f : engine::AudioMixer::kSilentDb);
    }
}

// Skin 0 is free, an owned skin is chosen for nothing, a new one costs 80 coins, and with 79 nothing changes.
TEST_F(MenuPopupsTest, SkinsAreBoughtWithEnoughCoinsAndChosenForFreeOnceOwned)
{
    auto* profile = Open<Popups::Profile>();
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->skins.size(), 4u);
    struct Case
    {
        const char* name;
        int coins;
        int skin;
        bool chosen;
        int coinsAfter;
        int current;
    };
    const std::vector<Case> cases = {
        {"79 coins are not enough", 79, 2, false, 79, 0},
        {"80 coins buy it", 80, 2, true, 0, 2},
        {"an owned skin is free", 0, 2, true, 0, 2},
        {"the plain skin is always free", 0, 0, true, 0, 0},
        {"a second skin costs again", 100, 3, true, 20, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        EXPECT_EQ(profile->BuySkin(c.skin), c.chosen);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSkin"), c.current);
        Frames(70);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Skin2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Skin1"), 0);
    // The locks follow what is owned, the frame the chosen skin.
    EXPECT_FALSE(profile->skins[2].lock1->activeSelf());
    EXPECT_TRUE(profile->skins[1].lock1->activeSelf());
    EXPECT_TRUE(profile->skins[3].outline->enabled());
    EXPECT_FALSE(profile->skins[2].outline->enabled());

    // The board's blocks wear the chosen skin the next time they show.
    OpenClassic();
    const auto* item = field->GetCell(0, 0)->item.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->skinImage->sprite().texture, item->skins[3].texture);
}

// A skin not yet owned is bought only after a yes: No keeps the coins and the chosen skin, Yes pays. An owned
// skin, and one the coins do not reach, ask nothing.
TEST_F(MenuPopupsTest, BuyingASkinAsksFirstAndOnlyYesPays)
{
    auto* profile = Open<Popups::Profile>();
    ASSERT_TRUE(profile);
    SetCoins(100);
    const auto press = [&](int skin)
    {
        profile->skins[static_cast<size_t>(skin)].button->Click();
        Frames(40);
        return popups->GetPopupOpened<Popups::Confirmation>();
    };
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        Popups::Confirmation* question = press(1);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->question->text(), "Buy this skin for 80 coins?");
        EXPECT_EQ(Coins(), 100) << "nothing is paid before the answer";
        (yes ? question->yesButton : question->closeButton)->Click();
        Frames(40);
        EXPECT_FALSE(popups->GetPopupOpened<Popups::Confirmation>());
        EXPECT_EQ(popups->GetLastPopup(), profile) << "the profile is back on top";
        EXPECT_EQ(Coins(), yes ? 20 : 100);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSkin"), yes ? 1 : 0);
    }
    EXPECT_FALSE(press(0)) << "an owned skin is chosen at once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSkin"), 0);
    EXPECT_FALSE(press(2)) << "20 coins do not reach: the skin shakes instead";
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSkin"), 0);
}

// The skin row reads in the language's direction: in Persian the first skin is on the right, and the close
// cross is in the other corner.
TEST_F(MenuPopupsTest, InPersianTheFirstSkinIsOnTheRight)
{
    using Localization::LocalizationManager;
    for (const bool persian : {false, true})
    {
        SCOPED_TRACE(persian ? "Persian" : "English");
        LocalizationManager::ChooseLanguage(persian ? Localization::SystemLanguage::Persian
                                                    : Localization::SystemLanguage::English);
        auto* profile = Open<Popups::Profile>();
        ASSERT_TRUE(profile);
        std::vector<float> centres;
        for (const Popups::SkinItem& skin : profile->skins)
        {
            const auto rect = engine::SceneDump::ScreenRect(skin.button->gameObject());
            ASSERT_TRUE(rect);
            centres.push_back(rect->x + rect->width / 2);
        }
        if (persian) std::reverse(centres.begin(), centres.end());
        EXPECT_TRUE(std::is_sorted(centres.begin(), centres.end()) &&
                    std::adjacent_find(centres.begin(), centres.end()) == centres.end())
            << "skins out of reading order";
        // The close cross sits where a line ends: top right in English, top left in Persian.
        const auto card = engine::SceneDump::ScreenRect(profile->gameObject()->Find("Frame/Card"));
        const auto close = engine::SceneDump::ScreenRect(profile->closeButton->gameObject());
        ASSERT_TRUE(card && close);
        EXPECT_EQ(close->x + close->width / 2 < card->x + card->width / 2, persian);
        profile->Close();
        Frames(40);
    }
}

TEST_F(MenuPopupsTest, TheProfileShowsTheStatisticsAndSharesThem)
{
    engine::PlayerPrefs::SetInt("GameCount", 12);
    engine::PlayerPrefs::SetInt("HighScore", 340);
    engine::PlayerPrefs::SetInt("ThreeDScore", 90);
    engine::PlayerPrefs::SetInt("Combo", 4);
    auto* profile = Open<Popups::Profile>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->gameCountText->text(), "12");
    EXPECT_EQ(profile->highScoreText->text(), "340");
    EXPECT_EQ(profile->highScoreTimeText->text(), "90");
    EXPECT_EQ(profile->highestComboText->text(), "4");
    engine::HeadlessShare* share = engine::Services::headlessShare();
    ASSERT_TRUE(share);
    share->Clear();
    profile->shareButton->Click();
    ASSERT_EQ(share->Shared().size(), 1u);
    const std::string& text = share->Shared().front();
    for (const char* part : {"340", "90", "4", "https://"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(MenuPopupsTest, TheConsentNoticeStoresTheChoiceAndOpensOnlyTheConfiguredAddress)
{
    struct Case
    {
        bool accept;
        int npa;
        EPopupResult result;
    };
    for (const Case& c : {Case{true, 0, EPopupResult::Yes}, Case{false, 1, EPopupResult::No}})
    {
        std::vector<EPopupResult> heard;
        auto* notice = popups->ShowPopup<Popups::GDPR>({}, [&heard](EPopupResult r) { heard.push_back(r); });
        Frames(30);
        ASSERT_TRUE(notice);
        if (c.accept)
            notice->acceptButton->Click();
        else
            notice->closeButton->Click();
        Frames(40);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("npa", -1), c.npa);
        EXPECT_EQ(heard, std::vector<EPopupResult>{c.result});
    }
    engine::HeadlessOpenUrl* browser = engine::Services::headlessOpenUrl();
    ASSERT_TRUE(browser);
    browser->Clear();
    auto* notice = Open<Popups::GDPR>();
    notice->OnUserClickPrivacyPolicy();
    ASSERT_EQ(browser->Opened().size(), 1u);
    EXPECT_EQ(browser->Opened().front(), manager->GameSettings->privacyPolicyUrl);
    EXPECT_EQ(browser->Opened().front().rfind("https://", 0), 0u);
}

TEST_F(MenuPopupsTest, TheBackKeyOnTheMenuAsksBeforeQuittingAndYesQuits)
{
    engine::ApplicationQuit::Reset();
    manager->MainMenu();
    Frames(5);
    manager->MainMenu(); // the back key on the menu
    Frames(30);
    auto* quit = dynamic_cast<Popups::Quit*>(popups->GetLastPopup());
    ASSERT_TRUE(quit);
    quit->closeButton->Click();
    Frames(30);
    EXPECT_FALSE(engine::ApplicationQuit::requested());
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    quit = Open<Popups::Quit>();
    quit->yes->Click();
    EXPECT_TRUE(engine::ApplicationQuit::requested());
    engine::ApplicationQuit::Reset();
}

TEST_F(MenuPopupsTest, AConfirmationTellsItsOpenerYesOrNo)
{
    for (const bool yes : {true, false})
    {
        std::vector<EPopupResult> heard;
        auto* question =
            popups->ShowPopup<Popups::Confirmation>({}, [&heard](EPopupResult r) { heard.push_back(r); });
        Frames(30);
        ASSERT_TRUE(question);
        if (yes)
            question->yesButton->Click();
        else
            question->closeButton->Click();
        Frames(40);
        EXPECT_EQ(heard, std::vector<EPopupResult>{yes ? EPopupResult::Yes : EPopupResult::No});
    }
}
} // namespace
