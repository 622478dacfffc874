// The popups around an Adventure level, in the shipped scene: the continue offer with its countdown and
// coins, the pre-win banners and their reward, the won level's Next, the lost level's Retry.
#include "Assets/Scripts/AdService.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/Labels/MissingTargetsLabel.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Scripts/Popups/PreFailed.h"
#include "Scripts/Popups/PreFailedTitleManager.h"
#include "Scripts/Popups/PreWinBonus.h"
#include "Scripts/Popups/PreWinScore.h"
#include "Scripts/Popups/Win.h"
#include "Scripts/Popups/WinScore.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/services/AdStandIn.h"
#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/platform/services/Services.h"
#include "engine/text/Text.h"
#include "tests/Scripts/Gameplay/Managers/TargetFixture.h"

using namespace Tessel::Scripts;
using Popups::MenuManager;

namespace
{
// Frames in one second of game time. The countdown tests rely on it to step from one tick to the
// next.
constexpr int kSecond = 60;

Data::ResourceObject* Coins()
{
    return Data::ResourceManager::Find("Coins");
}

// Finds an open popup of type T, or of a class derived from it, by walking the menu manager's
// stack. A closing popup stays on the stack for a while and is skipped here, so null can mean that
// it is still fading out.
template <class T> T* Open()
{
    MenuManager* menu = MenuManager::instance();
    for (Popups::Popup* popup : menu->Stack())
        if (auto* typed = dynamic_cast<T*>(popup); typed && !popup->IsClosing()) return typed;
    return nullptr;
}

// Counts the popups that are not closing, so a card on its way out does not hide or fake a
// duplicate.
int OpenCount()
{
    int n = 0;
    for (Popups::Popup* popup : MenuManager::instance()->Stack())
        n += !popup->IsClosing();
    return n;
}
} // namespace

class LevelPopupsTest : public TargetFixture
{
protected:
    // Loses the running game and waits for the continue offer to appear.
    Popups::PreFailed* LoseToOffer()
    {
        // Waits up to three seconds and stops at the first frame with an offer. The check is an
        // EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value, so callers must test the result for null themselves.
        level->SetLose();
        for (int i = 0; i < 3 * kSecond && !Open<Popups::PreFailed>(); ++i)
            Frames(1);
        Popups::PreFailed* offer = Open<Popups::PreFailed>();
        EXPECT_TRUE(offer);
        Frames(20); // shown
        return offer;
    }

    // Wins the running game and waits for the win card.
    Popups::Win* WinToCard()
    {
        // The pre-win banner plays before the card, hence the longer wait of five seconds. The
        // result is null if no card came up.
        level->SetWin();
        for (int i = 0; i < 5 * kSecond && !Open<Popups::Win>(); ++i)
            Frames(1);
        Frames(20);
        return Open<Popups::Win>();
    }
};

TEST_F(LevelPopupsTest, TheOfferCountsDownFromFiveOnceASecondAndThenTheLevelIsLost)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->price, 15);
    EXPECT_EQ(offer->gameObject()->GetComponentInChildren<Popups::PreFailedTitleManager>()->key(),
              "REVIVEWITHNEWSHAPES");
    // Six samples are tried, one now and one after each of five seconds. By the last the offer has
    // closed and nothing is added, which leaves five entries ending in "1". The text is read only
    // while the offer is open.
    std::vector<std::string> shown{offer->timerText->text()};
    for (int s = 0; s < 5; ++s)
    {
        Frames(kSecond);
        if (Open<Popups::PreFailed>()) shown.push_back(offer->timerText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    Frames(kSecond / 2);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Failed);
    EXPECT_FALSE(Open<Popups::PreFailed>());
    ASSERT_TRUE(Open<Popups::Failed>());
    // The lost level says what was missing.
    const auto* missing =
        Open<Popups::Failed>()->gameObject()->GetComponentInChildren<GUI::Labels::MissingTargetsLabel>(true);
    ASSERT_TRUE(missing);
    // The goal was two stars and none was collected, so the full count is missing.
    EXPECT_EQ(missing->text->text(), "Missing: 2 Stars");
}

TEST_F(LevelPopupsTest, ContinuingForCoinsPaysOnlyWithEnoughCoinsAndDealsAFreshTray)
{
    struct Case
    {
        int coins;
        bool continues;
    };
    // The two sides of the price of 15: the exact amount is enough and leaves 0, one coin less is
    // refused and nothing is taken.
    for (const Case c : {Case{15, true}, Case{14, false}})
    {
        SCOPED_TRACE(c.coins);
        OpenLevel("CollectItems", {{"Star", 2}});
        Coins()->Set(c.coins);
        Popups::PreFailed* offer = LoseToOffer();
        ASSERT_TRUE(offer);
        offer->Continue();
        Frames(kSecond);
        if (c.continues)
        {
            EXPECT_EQ(Coins()->GetValue(), 0);
            EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
            EXPECT_FALSE(Open<Popups::PreFailed>());
            EXPECT_EQ(tray->GetShapes().size(), 3u);
            EXPECT_EQ(Remaining("Star"), 2) << "a continued game keeps its goals";
        }
        else
        {
            EXPECT_EQ(Coins()->GetValue(), 14);
            EXPECT_EQ(EventManager::GameStatus(), EGameState::PreFailed);
            // Compared by pointer, so a new offer opened in place of the first would fail.
            ASSERT_EQ(Open<Popups::PreFailed>(), offer) << "the offer stays open";
            EXPECT_TRUE(offer->counting());
            // The refused press does not stop or restart the countdown: one second later it has
            // gone from 5 to 4.
            EXPECT_EQ(offer->timer, 4);
        }
        // Ends either outcome, so the next case does not begin with this offer still open.
        manager->RestartLevel();
        Frames(kSecond);
    }
}

TEST_F(LevelPopupsTest, AFreeContinueCannotBePaidForDuringItsWait)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Coins()->Set(100);
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    offer->OnContinue(); // the rewarded video's way: no charge
    // A few frames into the free continue, before the game has gone on. A paid press accepted here
    // would leave 85 coins instead of 100.
    Frames(6);
    offer->Continue();
    Frames(kSecond);
    EXPECT_EQ(Coins()->GetValue(), 100);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

TEST_F(LevelPopupsTest, TheCountdownStartsOverWhileAnotherPopupCoversTheOffer)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    // The countdown first drops to 4, so that reading 5 later proves a fresh start and not just a
    // pause.
    Frames(kSecond);
    ASSERT_EQ(offer->timer, 4);
    // Any popup would do to cover the offer; no level is won here.
    MenuManager::instance()->ShowPopup(&Popups::LevelPopupPrefabs::WinPrefab());
    // Longer than the whole countdown of five seconds, so an offer still counting underneath would
    // have lost the level by now.
    Frames(kSecond * 7);
    EXPECT_EQ(offer->timer, 5);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::PreFailed);
}

TEST_F(LevelPopupsTest, ARedealThatLeavesNothingToPlayEndsTheGameAgain)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Coins()->Set(100);
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    // Fills each cell that is still empty, so no shape of the new tray can be placed.
    for (int r = 0; r < field->Rows(); ++r)
        for (int c = 0; c < field->Columns(); ++c)
            if (field->GetCell(r, c)->isEmpty()) Put(r, c);
    offer->Continue();
    Frames(3 * kSecond);
    // The first PreFailed comes from the loss, the second from the board check after the paid
    // continue.
    EXPECT_EQ(Count(EGameState::PreFailed), 2) << "the check after the redeal finds no move";
    EXPECT_TRUE(Open<Popups::PreFailed>());
}

TEST_F(LevelPopupsTest, AContinuedLevelCountdownResumesWithItsWholeSecondsOrTheBonusWhenItRanOut)
{
    struct Case
    {
        float lostAfter; // seconds of play before the loss
        int resumesWith;
        const char* title;
    };
    // A 20 s countdown lost after 7.3 s has 12.7 s left; one lost at time-out gets the bonus.
    for (const Case c : {Case{7.3f, 12, "REVIVEWITHNEWSHAPES"}, Case{20.5f, 30, "CONTINUEWITHEXTRASECONDS"}})
    {
        SCOPED_TRACE(c.resumesWith);
        // Recorded statuses from the previous case would otherwise mix with this one's.
        statuses.clear();
        OpenLevel("CollectItems", {{"Star", 2}}, true, 20);
        Coins()->Set(100);
        Frames(static_cast<int>(c.lostAfter * kSecond));
        // Past 20 seconds the countdown has already ended the game, so the loss must not be forced
        // a second time. The offer is then just waited for, with the same 20 frames for it to
        // show.
        Popups::PreFailed* offer = c.lostAfter > 20 ? nullptr : LoseToOffer();
        if (!offer)
        {
            for (int i = 0; i < 3 * kSecond && !Open<Popups::PreFailed>(); ++i)
                Frames(1);
            offer = Open<Popups::PreFailed>();
            Frames(20);
        }
        ASSERT_TRUE(offer);
        // The title tells the two losses apart: new shapes when the player ran out of moves, extra
        // seconds when the time ran out.
        EXPECT_EQ(offer->gameObject()->GetComponentInChildren<Popups::PreFailedTitleManager>()->key(),
                  c.title);
        EXPECT_TRUE(offer->timeLeftText->activeSelf());
        offer->Continue();
        // The countdown is set again once the offer has closed; read in that frame, before it runs on.
        const auto closing = []
        {
            for (Popups::Popup* p : MenuManager::instance()->Stack())
                if (dynamic_cast<Popups::PreFailed*>(p)) return true;
            return false;
        };
        for (int i = 0; i < kSecond && closing(); ++i)
            Frames(1);
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
        // The fraction is dropped, so 12.7 s resumes as 12. After a time-out nothing is left to
        // resume, and the level gets 30.
        EXPECT_EQ(level->timerManager()->RemainingTime(), c.resumesWith);
        manager->RestartLevel();
        Frames(kSecond);
    }
}

TEST_F(LevelPopupsTest, TheWinBannerCreditsItsCoinsEvenWhenARestartCutsTheFlightShort)
{
    OpenLevel("CollectItems", {{"Star", 1}});
    Coins()->Set(10);
    level->SetWin();
    // Stops in the frame where the banner reports its reward, while it is still open. The restart
    // then falls in the middle of the coin flight.
    for (int i = 0;
         i < 2 * kSecond && !(Open<Popups::PreWinBonus>() && Open<Popups::PreWinBonus>()->rewarded()); ++i)
        Frames(1);
    ASSERT_TRUE(Open<Popups::PreWinBonus>());
    manager->RestartLevel();
    Frames(kSecond);
    // The starting 10 plus the 2 of the win, though the flight never finished.
    EXPECT_EQ(Coins()->GetValue(), 12);
}

TEST_F(LevelPopupsTest, ABonusBannerWithNothingToAnimateStillLeadsToTheWinCard)
{
    OpenLevel("CollectItems", {{"Star", 1}});
    // No entry left to copy into the banner: its goals row is empty.
    const_cast<std::vector<Target>&>(targets->GetTargets()).clear();
    ASSERT_TRUE(WinToCard());
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Win);
}

TEST_F(LevelPopupsTest, AScoreLevelsBannerFillsItsBarToTheFinalScoreAndWinsOnce)
{
    OpenLevel("Score", {{"Score", 20}});
    // Two filled rows bring the score to the goal of 20, so the level is won by play and not by a
    // forced win.
    PutRow(7);
    PutRow(6);
    Placed(20);
    for (int i = 0; i < 4 * kSecond && !Open<Popups::PreWinScore>(); ++i)
        Frames(1);
    Popups::PreWinScore* banner = Open<Popups::PreWinScore>();
    ASSERT_TRUE(banner);
    // The banner closes itself and is destroyed: read it only while it is still the open one.
    bool completed = false;
    for (int i = 0; i < 3 * kSecond; ++i)
    {
        // Remembers that the animation was completed at some point. The pointer is compared with
        // the open banner first, so nothing is read through it once the banner has gone.
        if (Open<Popups::PreWinScore>() == banner) completed = completed || banner->animationCompleted;
        Frames(1);
    }
    EXPECT_TRUE(completed);
    Popups::WinScore* card = Open<Popups::WinScore>();
    ASSERT_TRUE(card);
    Frames(kSecond * 2);
    EXPECT_EQ(card->scoreText->text(), "20");
    EXPECT_EQ(Count(EGameState::Win), 1) << "the banner's two close requests move to the win once";
    EXPECT_EQ(OpenCount(), 1);
}

TEST_F(LevelPopupsTest, AStatusReportedTwiceOpensItsPopupOnce)
{
    OpenLevel("CollectItems", {{"Star", 1}});
    ASSERT_TRUE(WinToCard());
    // The repeat comes with the card already on the screen, whereas in the second half below both
    // reports arrive within one frame, before the popup has had time to show.
    EventManager::SetGameStatus(EGameState::Win);
    Frames(20);
    EXPECT_EQ(OpenCount(), 1);

    OpenLevel("CollectItems", {{"Star", 1}});
    EventManager::SetGameStatus(EGameState::Failed);
    EventManager::SetGameStatus(EGameState::Failed);
    Frames(20);
    // A count of one also shows that the win card from the first half is gone.
    EXPECT_EQ(OpenCount(), 1);
}

TEST_F(LevelPopupsTest, NextPlaysTheFollowingLevelWhileOneExistsAndTheLastGoesBackToTheMap)
{
    using System::GameDataManager;
    const int count = GameDataManager::LevelCount();
    ASSERT_GE(count, 2);
    struct Case
    {
        int won;
        int plays; // 0: the map
    };
    // The second-to-last level goes on to the last; a level replayed from the map goes on from itself.
    for (const Case c : {Case{1, 2}, Case{count - 1, count}, Case{count, 0}})
    {
        SCOPED_TRACE(c.won);
        GameDataManager::SetGameMode(EGameMode::Adventure);
        // Unlocks up to the last level while an earlier one is played, so Next has to follow the
        // level just won and not the furthest one reached.
        GameDataManager::UnlockLevel(count);
        loader->StartGameScene(c.won);
        if (c.won != 1) manager->RestartLevel();
        Frames(3 * kSecond);
        // Makes sure the level asked for is the one running before its win is judged.
        ASSERT_EQ(level->currentLevel, c.won);
        Popups::Win* card = WinToCard();
        ASSERT_TRUE(card);
        card->nextLevelButton->Click();
        Frames(kSecond);
        if (c.plays)
        {
            EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
            EXPECT_EQ(level->currentLevel, c.plays);
            EXPECT_FALSE(Open<Popups::Win>());
        }
        else
            EXPECT_EQ(states->CurrentState(), EScreenStates::Map);
    }
}

TEST_F(LevelPopupsTest, TheWinCardsMapButtonAndTheLostCardsButtonsLeadWhereTheySay)
{
    OpenLevel("CollectItems", {{"Star", 1}});
    Popups::Win* card = WinToCard();
    ASSERT_TRUE(card);
    card->closeButton->Click();
    Frames(kSecond);
    EXPECT_EQ(states->CurrentState(), EScreenStates::Map);

    OpenLevel("CollectItems", {{"Star", 2}});
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    // Turning the offer down loses the level at once: the lost card is there after one second,
    // well before the countdown of five would end.
    offer->closeButton->Click(); // no thanks
    Frames(kSecond);
    auto* failed = Open<Popups::Failed>();
    ASSERT_TRUE(failed);
    // Puts cells on the board after the loss, so that an empty board later proves that Retry
    // cleared it.
    PutRow(4, 3);
    failed->retryButton->Click();
    Frames(2 * kSecond);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_EQ(Filled(), 0) << "Retry plays the level from its start";
    EXPECT_EQ(Remaining("Star"), 2);
    EXPECT_EQ(OpenCount(), 0);
}

namespace
{
// The full length of the local network's video in frames, with ten more so that it has surely
// ended.
constexpr int kVideoFrames = static_cast<int>(engine::LocalAdNetwork::kVideoSeconds * kSecond) + 10;

// The local ad network that plays in place of a real one. Its standIn() is the video on the
// screen, and is null when none is showing.
engine::LocalAdNetwork& Network()
{
    return *engine::Services::localAds();
}
} // namespace

TEST_F(LevelPopupsTest, AVideoWatchedToTheEndContinuesOnceForFreeWithTheCountdownHeld)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Coins()->Set(100);
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->rewardedHandler->offerUsable());
    EXPECT_TRUE(offer->rewardButton->gameObject()->activeInHierarchy());
    // Both values are taken just before the click, so the checks below measure only what the video
    // does.
    const int timer = offer->timer;
    const int played = Count(EGameState::Playing);
    offer->rewardButton->Click();
    EXPECT_FALSE(offer->counting());
    ASSERT_TRUE(Network().standIn());
    // Without the hold the timer would have dropped by two in this time.
    Frames(2 * kSecond);
    EXPECT_EQ(offer->timer, timer) << "held while the video plays";
    EXPECT_EQ(EventManager::GameStatus(), EGameState::PreFailed);
    Frames(kVideoFrames);
    // The finished video may or may not still be showing, so it is closed only if it is there.
    if (Network().standIn()) Network().standIn()->Close();
    Frames(kSecond);
    EXPECT_EQ(Coins()->GetValue(), 100) << "the video pays for the continue";
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_FALSE(Open<Popups::PreFailed>());
    EXPECT_EQ(tray->GetShapes().size(), 3u);
    EXPECT_GT(Count(EGameState::Playing), played);
    EXPECT_FALSE(Open<Popups::Failed>());
}

TEST_F(LevelPopupsTest, AVideoClosedEarlyResumesTheCountdownAndItsExpiryStillLoses)
{
    OpenLevel("CollectItems", {{"Star", 2}});
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    Frames(kSecond);
    ASSERT_EQ(offer->timer, 4);
    offer->rewardButton->Click();
    // The offer had counted down to 4 before the video, and two seconds of watching must not take
    // it lower.
    Frames(2 * kSecond);
    EXPECT_EQ(offer->timer, 4) << "held while the video plays";
    Network().standIn()->Close();
    Frames(kSecond / 2); // the service waits briefly for a late reward
    EXPECT_TRUE(offer->counting());
    // Resuming keeps the 4 and does not start over at 5, so a little over one second later it
    // reads 3.
    Frames(kSecond + 5);
    EXPECT_EQ(offer->timer, 3);
    const int played = Count(EGameState::Playing);
    // Enough for the remaining 3 to run out, after which the level is lost as if no video had been
    // tried.
    Frames(4 * kSecond);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Failed);
    EXPECT_TRUE(Open<Popups::Failed>());
    EXPECT_EQ(Count(EGameState::Playing), played) << "no continue without the reward";
}

TEST_F(LevelPopupsTest, WithNoVideoTheOfferSaysSoAndCoinsStillContinue)
{
    // The one loaded video is watched elsewhere, and the network has none after it.
    Network().SetBehaviour(engine::LocalAdNetwork::Behaviour::NoFill);
    Frames(kSecond);
    // The empty callback takes the reward, so watching here continues no game.
    ASSERT_TRUE(AdService::instance()->Show([] {}));
    Frames(kVideoFrames);
    if (Network().standIn()) Network().standIn()->Close();
    Frames(kSecond);
    ASSERT_FALSE(AdService::IsRewardedAvailable());

    OpenLevel("CollectItems", {{"Star", 2}});
    Coins()->Set(15);
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    // With no video the button stays visible, shows the no-video text and cannot be used. That
    // differs from ads being turned off, where it is hidden.
    EXPECT_TRUE(offer->rewardButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(offer->rewardedHandler->offerUsable());
    EXPECT_EQ(offer->rewardedHandler->caption->text(), RewardedButtonHandler::kNoVideoText);
    offer->rewardButton->Click();
    EXPECT_TRUE(offer->counting()) << "a press with no video changes nothing";
    // The ignored press must not block the paid way: 15 coins cover the price exactly and leave 0.
    offer->Continue();
    Frames(kSecond);
    EXPECT_EQ(Coins()->GetValue(), 0);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

TEST_F(LevelPopupsTest, WithAdsOffTheVideoOfferIsHidden)
{
    // Set before the level is opened, so the setting is in place by the time the offer appears.
    manager->GameSettings->enableAds = false;
    OpenLevel("CollectItems", {{"Star", 2}});
    Popups::PreFailed* offer = LoseToOffer();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->rewardButton->gameObject()->activeInHierarchy());
    // Only the video goes; continuing for coins is still offered.
    EXPECT_TRUE(offer->continueButton->gameObject()->activeInHierarchy());
}
