// The lost Classic and Timed games' cards in the shipped scene: the score against the best, which group
// shows, the stored bests, and the Timed coins for beating the stored Timed best.
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/Popups/FailedTimed.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <string>

using namespace Tessel::Scripts;
using engine::PlayerPrefs;
using System::PrefKeys;

namespace
{
Data::ResourceObject* Coins()
{
    return Data::ResourceManager::Find(PrefKeys::Coins);
}
} // namespace

class FailedPopupsTest : public LevelFixture
{
protected:
    // One game to lose. The score and best go straight into the running mode's handler, while
    // highScore and threeD are the bests stored before it starts. With outOfTime the clock ends
    // the game, otherwise a board without a move does.
    struct Game
    {
        bool timed = false;
        int score = 0, best = 0;
        int highScore = 0, threeD = 0;
        bool outOfTime = false;
    };

    // Plays `game` to its loss and returns the lost card once it is on the screen, or none.
    Popups::FailedClassic* Lose(const Game& game)
    {
        PlayerPrefs::SetInt(PrefKeys::HighScore, game.highScore);
        PlayerPrefs::SetInt(PrefKeys::ThreeDScore, game.threeD);
        // Two seconds run out during the wait below, yet outlast the 40 frames before the scores
        // are set. At 120 seconds the clock cannot end a game that is meant to be lost on the
        // board.
        manager->GameSettings->globalTimedModeSeconds = game.outOfTime ? 2 : 120;
        if (game.timed)
            loader->StartGameSceneTimed();
        else
            loader->StartGameSceneClassic();
        Frames(40);
        // The cast gives both arms of the conditional the same pointer type, since the two
        // handlers are of different classes.
        Gameplay::ModeHandler* keeper = game.timed
                                            ? static_cast<Gameplay::ModeHandler*>(objects.game.board.timed)
                                            : objects.game.board.classic;
        keeper->SetScores(game.score, game.best);
        Data::ResourceManager::Find(game.timed ? "TimedBestScore" : "Score")->Set(game.best);
        // A timed-out game leaves its board alone and just waits for the clock.
        if (!game.outOfTime)
        {
            TrayOfSquares();
            FillAllButDiagonal();
            Placed(120);
        }
        // The offer to continue counts down first, unless the clock ran out.
        for (int i = 0; i < 10 * 60; ++i)
        {
            Popups::FailedClassic* card = game.timed ? popups()->GetPopupOpened<Popups::FailedTimed>()
                                                     : popups()->GetPopupOpened<Popups::FailedClassic>();
            // Being open is not enough: the card is returned only once its opening has finished. A
            // Timed card comes back as its base class, and the test casts it down again.
            if (card && card->phase() == Popups::Popup::Phase::Shown) return card;
            Frames(1);
        }
        return nullptr;
    }

    Popups::MenuManager* popups() const { return objects.managers.menuManager; }
};

TEST_F(FailedPopupsTest, TheCardShowsTheScoreAgainstTheBestAndTimedPaysATenthOfTheMargin)
{
    struct Case
    {
        const char* name;
        Game game;
        const char* title;
        bool newBest;
        const char* bestLine;
        int coinsWon, threeDAfter, highScoreAfter;
    };
    // A Timed game pays a tenth of the margin over the stored Timed best, rounded down: 137 - 100
    // = 37 gives 3, and 250 - 0 gives 25. A margin of 5 gives no coins and leaves the stored 100
    // as it is, though the card still shows a new best. Timed games leave the high score at 500.
    // The best line names the best from before the game, and an equal score is no new best.
    const Case cases[] = {
        {"Classic below the best", {false, 40, 90, 90, 0}, "Game over", false, "Best 90", 0, 0, 90},
        {"Classic past the best", {false, 120, 90, 50, 0}, "Game over", true, "Best 90", 0, 0, 120},
        {"Classic never lowers the high score",
         {false, 40, 90, 500, 0},
         "Game over",
         false,
         "Best 90",
         0,
         0,
         500},
        {"Classic equal to the best is no new best",
         {false, 90, 90, 90, 0},
         "Game over",
         false,
         "Best 90",
         0,
         0,
         90},
        {"Timed 137 after 100", {true, 137, 100, 500, 100}, "Game over", true, "Best 100", 3, 137, 500},
        {"Timed 105 after 100", {true, 105, 100, 500, 100}, "Game over", true, "Best 100", 0, 100, 500},
        {"Timed below the Timed best", {true, 40, 90, 500, 90}, "Game over", false, "Best 90", 0, 90, 500},
        {"Timed out of time past the best",
         {true, 250, 0, 500, 0, true},
         "Time's up!",
         true,
         "Best 0",
         25,
         250,
         500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from 100 coins, so what earlier cases won does not add up.
        Coins()->Set(100);
        Popups::FailedClassic* card = Lose(c.game);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->titleText->text(), c.title);
        // Without this the loop below would pass on an empty list.
        ASSERT_GE(card->scoreText.size(), 2u);
        for (const auto& text : card->scoreText)
            EXPECT_EQ(text->text(), std::to_string(c.game.score));
        EXPECT_EQ(card->bestScoreText->text(), c.bestLine);
        EXPECT_EQ(card->IsNewBest(), c.newBest);
        // Exactly one of the two groups shows, chosen by the new best.
        EXPECT_EQ(card->bestScoreStuff->activeSelf(), c.newBest);
        EXPECT_EQ(card->failedStuff->activeSelf(), !c.newBest);
        if (auto* timed = dynamic_cast<Popups::FailedTimed*>(card))
        {
            EXPECT_EQ(timed->winCoin(), c.coinsWon);
            EXPECT_EQ(timed->winCoinText->activeSelf(), c.coinsWon > 0);
            if (c.coinsWon > 0)
            {
                EXPECT_EQ(timed->winCoinText->GetComponentInChildren<engine::Text>()->text(),
                          "+" + std::to_string(c.coinsWon));
                // The coins fly into the counter, which holds them back until they land.
                const auto* counter = GUI::Labels::LabelAnim::FindLabelForResource(Coins());
                ASSERT_NE(counter, nullptr);
                EXPECT_EQ(counter->flightsInProgress(), 1);
            }
        }
        // Time for the coins to land before the balance is read. The defaults of -1 make a missing
        // stored best fail.
        Frames(90);
        EXPECT_EQ(Coins()->GetValue(), 100 + c.coinsWon);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ThreeDScore, -1), c.threeDAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HighScore, -1), c.highScoreAfter);
        // The next case must start with no card left open, because Lose takes the first open card
        // it finds.
        manager->MainMenu();
        Frames(30);
        EXPECT_FALSE(popups()->IsAnyPopupOpened());
    }
}

TEST_F(FailedPopupsTest, ATimedCardClosedBeforeItsCoinsFlyStillPaysThemOnce)
{
    Coins()->Set(100);
    PlayerPrefs::SetInt(PrefKeys::ThreeDScore, 100);
    manager->GameSettings->globalTimedModeSeconds = 2;
    loader->StartGameSceneTimed();
    Frames(40);
    objects.game.board.timed->SetScores(160, 100);
    Popups::FailedTimed* card = nullptr;
    // One frame at a time, to catch the card while it is still opening and its coins have not
    // flown.
    for (int i = 0; i < 5 * 60 && !card; ++i)
    {
        Frames(1);
        card = popups()->GetPopupOpened<Popups::FailedTimed>();
    }
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->phase(), Popups::Popup::Phase::Opening);
    // Closing at once skips the rest of the opening. The margin of 160 - 100 = 60 must still pay 6
    // coins, a single time, and store the new best.
    card->CloseInstant();
    Frames(60);
    EXPECT_EQ(Coins()->GetValue(), 106);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ThreeDScore, 0), 160);
}
