// The shipped countdown in a Timed game: its text, its warning, its one expiry, what holds it, the tutorial
// and a resumed game's time.
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Audio/AudioPrefabs.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/System/GameState.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <algorithm>
#include <filesystem>
#include <string>

using namespace Tessel::Scripts;
using Gameplay::Managers::TimerManager;

namespace
{
class TimerManagerTest : public LevelFixture
{
protected:
    TimerManager* timer = nullptr;
    int expired = 0;
    int notified = 0;

    std::filesystem::path audioRoot;

    void SetUp() override
    {
        LevelFixture::SetUp();
        // The shipped clips, so the alert is heard.
        audioRoot = engine::AudioClip::contentRoot();
        engine::AudioClip::SetContentRoot(TESSEL_CONTENT_DIR);
        Audio::AudioPrefabs::AssignClips(*Audio::SoundBase::instance());
        timer = objects.game.board.timer;
        EventManager::GetEvent<>(Enums::EGameEvent::TimerExpired)
            .Subscribe(Callback<>(this, "expired", [this] { ++expired; }));
        timer->OnTimerExpired.Add(Callback<>(this, "notified", [this] { ++notified; }));
    }

    void TearDown() override
    {
        EventManager::GetEvent<>(Enums::EGameEvent::TimerExpired)
            .Unsubscribe(Callback<>(this, "expired", {}));
        LevelFixture::TearDown();
        engine::AudioClip::SetContentRoot(audioRoot);
    }

    // A Timed game of `seconds`, played until its status is Playing.
    void OpenTimed(int seconds)
    {
        manager->GameSettings->globalTimedModeSeconds = seconds;
        loader->StartGameSceneTimed();
        for (int i = 0; i < 60 && EventManager::GameStatus() != EGameState::Playing; ++i)
            Frames(1);
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
    }

    std::string Text() const { return timer->timerText->text(); }
    int Alerts() const
    {
        const auto& recent = Audio::SoundBase::instance()->recentSounds();
        return static_cast<int>(std::count(recent.begin(), recent.end(), "Alert"));
    }
};

TEST_F(TimerManagerTest, ATimedGameCountsDownToOneExpiryAtAFixedStep)
{
    OpenTimed(8);
    EXPECT_EQ(Text(), "00:08");
    EXPECT_TRUE(timer->timerPanel->activeSelf());
    EXPECT_FALSE(timer->isWarningActive);
    EXPECT_EQ(timer->timerText->color(), timer->timerColor);

    Frames(90); // 6.5 s left
    EXPECT_EQ(Text(), "00:06");
    EXPECT_EQ(timer->RemainingTime(), 6);
    EXPECT_FALSE(timer->isWarningActive);
    EXPECT_EQ(Alerts(), 0);

    Frames(96); // 4.9 s left, 5 or less: red, pulsing, one alert
    EXPECT_EQ(Text(), "00:04");
    EXPECT_TRUE(timer->isWarningActive);
    EXPECT_EQ(timer->timerText->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Alerts(), 1);
    Frames(15);
    EXPECT_GT(timer->timerText->transform()->localScale().x, 1.0f);

    Frames(3 * 60); // 1.65 s left: not out yet
    EXPECT_EQ(Text(), "00:01");
    EXPECT_EQ(expired, 0);
    Frames(45); // 0.9 s left: out, as less than a second is left
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Text(), "00:00");
    EXPECT_FALSE(timer->isTimerActive);
    EXPECT_FALSE(timer->isWarningActive);
    EXPECT_EQ(timer->timerText->transform()->localScale().x, 1.0f);
    EXPECT_NE(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_EQ(Alerts(), 1);
    Frames(120);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(TimerManagerTest, OnlyPlayingCountsAndOnlyPausedAndPlayingTouchThePauseFlag)
{
    OpenTimed(60);
    struct Case
    {
        EGameState status;
        bool counts, pausedFlag;
    };
    const Case cases[] = {
        {EGameState::Paused, false, true},
        {EGameState::Playing, true, false},
        // The other statuses hold the countdown without its flag.
        {EGameState::Pause, false, false},
        {EGameState::Loaded, false, false},
        {EGameState::Playing, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(Enums::ToString(c.status)));
        EventManager::SetGameStatus(c.status);
        const float before = timer->remainingTime;
        Frames(60);
        EXPECT_EQ(timer->isTimerPaused, c.pausedFlag);
        if (c.counts)
            EXPECT_NEAR(timer->remainingTime, before - 1.0f, 1e-3f);
        else
            EXPECT_EQ(timer->remainingTime, before);
    }
    // The Timed handler's own pause holds it in Playing too.
    objects.game.board.timed->PauseGame();
    const float held = timer->remainingTime;
    Frames(60);
    EXPECT_EQ(timer->remainingTime, held);
    EXPECT_EQ(expired, 0);
}

TEST_F(TimerManagerTest, ANewStartReplacesTheTimeAndEndsTheWarning)
{
    OpenTimed(6);
    Frames(90);
    ASSERT_TRUE(timer->isWarningActive);
    timer->InitializeTimer(30.0f);
    EXPECT_EQ(Text(), "00:30");
    EXPECT_FALSE(timer->isWarningActive);
    EXPECT_EQ(timer->timerText->color(), timer->timerColor);
    EXPECT_EQ(timer->timerText->transform()->localScale().x, 1.0f);
    Frames(30);
    EXPECT_EQ(timer->timerText->transform()->localScale().x, 1.0f);
    // A start shorter than a second runs out on the first step.
    timer->InitializeTimer(0.5f);
    Frames(1);
    EXPECT_EQ(expired, 1);
}

TEST_F(TimerManagerTest, AStartAskedForDuringTheTutorialRunsOnceItIsCompleted)
{
    OpenTimed(60);
    // Stopped first, so the component is off: it must still hear the tutorial's end.
    timer->StopTimer();
    manager->SetTutorialMode(true);
    timer->InitializeTimer(40.0f);
    EXPECT_TRUE(timer->waitingForTutorial);
    EXPECT_FALSE(timer->timerPanel->activeSelf());
    Frames(60);
    EXPECT_FALSE(timer->isTimerActive);

    manager->SetTutorialMode(false);
    EventManager::GetEvent<>(Enums::EGameEvent::TutorialCompleted).Invoke();
    EXPECT_FALSE(timer->waitingForTutorial);
    EXPECT_TRUE(timer->isTimerActive);
    EXPECT_TRUE(timer->timerPanel->activeSelf());
    EXPECT_EQ(Text(), "00:40");
    Frames(61);
    EXPECT_EQ(timer->RemainingTime(), 38);
    // Heard once: a second completion does not restart it.
    EventManager::GetEvent<>(Enums::EGameEvent::TutorialCompleted).Invoke();
    EXPECT_LT(timer->remainingTime, 40.0f);
}

TEST_F(TimerManagerTest, AResumedTimedGameCountsOnFromItsSavedTime)
{
    struct Case
    {
        float saved;
        const char* shown;
        int aSecondLater;
    };
    // No time left in the record: the game gets its whole length.
    for (const Case c : {Case{42.6f, "00:42", 40}, Case{0.0f, "01:30", 88}})
    {
        SCOPED_TRACE(c.shown);
        System::TimedGameState saved;
        saved.score = 70;
        saved.remainingTime = c.saved;
        System::GameState::Save(&saved, nullptr);
        OpenTimed(90);
        EXPECT_EQ(Text(), c.shown);
        EXPECT_EQ(objects.game.board.timed->GetScore(), 70);
        Frames(61);
        EXPECT_EQ(timer->RemainingTime(), c.aSecondLater);
        manager->MainMenu();
        Frames(5);
        System::GameState::Delete(Enums::EGameMode::Timed);
    }
}

TEST_F(TimerManagerTest, TheTimedBestIsRecordedWhenTheTimeRunsOutAndWhenNoPieceFits)
{
    auto* best = Data::ResourceManager::Find("TimedBestScore");
    ASSERT_NE(best, nullptr);
    best->Set(30);
    // Out of time.
    OpenTimed(3);
    objects.game.board.timed->SetScores(50, 30);
    Frames(4 * 60);
    EXPECT_EQ(best->GetValue(), 50);
    EXPECT_FALSE(System::GameState::Load(Enums::EGameMode::Timed));

    // Out of moves with time left, not continued.
    manager->RestartLevel();
    Frames(40);
    OpenTimed(120);
    objects.game.board.timed->SetScores(80, 50);
    TrayOfSquares();
    FillAllButDiagonal();
    Placed(120);
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(best->GetValue(), 80);
}

TEST_F(TimerManagerTest, BonusTimeAddsATenthOfThePointsUpToTheGamesLength)
{
    struct Case
    {
        int left, points;
        float after;
    };
    // 20 s left: 45 points give 4.5 s; 1000 points stop at the 60 s length.
    for (const Case c : {Case{20, 45, 24.5f}, Case{20, 1000, 60.0f}, Case{58, 30, 60.0f}})
    {
        SCOPED_TRACE(c.points);
        OpenTimed(60);
        timer->InitializeTimer(static_cast<float>(c.left) + 0.5f); // whole seconds left: c.left
        objects.game.board.timed->AddBonusTime(c.points);
        EXPECT_FLOAT_EQ(timer->remainingTime, c.after);
        manager->MainMenu();
        Frames(5);
    }
}
} // namespace
