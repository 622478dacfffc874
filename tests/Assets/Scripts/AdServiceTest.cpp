// Rewarded videos over the shipped scene: the service keeps one video loaded, an offer button plays it, and
// every way a video can end (watched, closed early, failed to play, never loaded) leaves the offers right.
#include "Assets/Scripts/AdService.h"
#include "Assets/Scripts/AdConfig.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "Scripts/Popups/Loading.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/services/AdStandIn.h"
#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/platform/services/Services.h"
#include "engine/text/Text.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <string>
#include <vector>

using namespace Tessel::Scripts;
using engine::LocalAdNetwork;
using Behaviour = LocalAdNetwork::Behaviour;

namespace
{
// Half a second is 30 frames at 60 a second; the other ten give the service and the offers time to
// react to the answer.
constexpr int kLoadFrames = 40; // the local network answers after half a second
// The ten extra frames carry a test past the end of the video, so its reward has been heard when
// the test checks.
constexpr int kVideoFrames = static_cast<int>(LocalAdNetwork::kVideoSeconds * 60) + 10;

// Builds the scene with a chosen network behaviour and records what the offers report. A test
// calls Start first, then Offer, because Offer places its button in the menu that Start has built.
class AdServiceTest : public FlowFixture
{
protected:
    // Set by each Start, so a test that rebuilds the scene must call Start again before using it.
    AdService* service = nullptr;
    // The offers' events in the order they fire, as "<offer name> show", "reward" or "cancel".
    // Start does not empty it, so a test that runs several passes has to clear it.
    std::vector<std::string> heard;

    // The network's behaviour is set before Build so that the very first request already meets it.
    // The ads switch can only be set after Build, which creates the settings, and has to be set
    // before the first frame runs. A failed ASSERT in here leaves only this helper, not the
    // calling test.
    void Start(Behaviour behaviour = Behaviour::Fill, bool adsEnabled = true)
    {
        BonusTakenToday();
        engine::Services::localAds()->SetBehaviour(behaviour);
        Build();
        manager->GameSettings->enableAds = adsEnabled;
        service = objects.managers.root->GetComponent<AdService>();
        ASSERT_NE(service, nullptr);
        Frames(1);
    }

    // Fetched from Services at each call rather than stored, so it stays right when a test
    // rebuilds the scene.
    LocalAdNetwork& network() { return *engine::Services::localAds(); }

    // An offer button on the main menu with its handler, as a popup builds one.
    RewardedButtonHandler* Offer(const std::string& name = "Offer")
    {
        engine::ConstructionScope scope;
        engine::GameObject* holder = GUI::MenuWidgets::Place(name, menuGroup, 0, 0, 300, 120)->gameObject();
        GUI::CustomButton* button = GUI::MenuWidgets::MakeButton(
            GUI::MenuWidgets::Place("Button", holder, 0, 0, 300, 120), "Watch", GUI::MenuWidgets::Accent());
        auto* handler = holder->AddComponent<RewardedButtonHandler>();
        handler->rewardedButton = button;
        // The handler changes this text to show the state of the offer; "Watch", given to
        // MakeButton above, is what it must show again once a video is ready.
        handler->caption = button->gameObject()->GetComponentInChildren<engine::Text>();
        // The name is captured by copy: the argument can be a temporary, such as the default
        // "Offer", that is gone long before an event fires.
        handler->onRewardedShow.AddListener([this, name] { heard.push_back(name + " show"); });
        handler->onRewardedAdComplete.AddListener([this, name] { heard.push_back(name + " reward"); });
        handler->onRewardedCancel.AddListener([this, name] { heard.push_back(name + " cancel"); });
        return handler;
    }

    static std::string Caption(RewardedButtonHandler* handler) { return handler->caption->text(); }
};

// Both offers rely on the one video the service holds, so the request count must stay at 1 however
// many offers exist.
TEST_F(AdServiceTest, OneRequestAtStartAndEveryOfferUsableOnceItLoads)
{
    Start();
    RewardedButtonHandler* first = Offer("First");
    RewardedButtonHandler* second = Offer("Second");
    Frames(1);
    // Only two frames have run since the build, far fewer than the 30 the network needs, so the
    // request is out but unanswered.
    EXPECT_EQ(network().requests(), 1);
    EXPECT_EQ(service->state(), AdService::State::Loading);
    EXPECT_FALSE(first->offerUsable());
    EXPECT_EQ(Caption(first), RewardedButtonHandler::kLoadingText);

    Frames(kLoadFrames);
    EXPECT_EQ(network().requests(), 1);
    EXPECT_TRUE(AdService::IsRewardedAvailable());
    EXPECT_EQ(service->state(), AdService::State::Loaded);
    for (RewardedButtonHandler* h : {first, second})
    {
        EXPECT_TRUE(h->offerUsable());
        EXPECT_TRUE(h->rewardedButton->enabled());
        EXPECT_EQ(Caption(h), "Watch");
    }
}

TEST_F(AdServiceTest, AVideoWatchedToTheEndPaysOnceAndTheNextOneIsRequested)
{
    Start();
    RewardedButtonHandler* offer = Offer();
    Frames(kLoadFrames);
    // Copied while the first video is loaded, to be compared with the id of its replacement
    // further down.
    const std::string first = *AdService::responseId();
    offer->rewardedButton->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"Offer show"}));
    // Spent the moment it shows: no second press can play it again.
    EXPECT_FALSE(AdService::IsRewardedAvailable());
    EXPECT_FALSE(offer->rewardedButton->enabled());
    ASSERT_NE(network().standIn(), nullptr);

    Frames(kVideoFrames);
    EXPECT_EQ(heard, (std::vector<std::string>{"Offer show", "Offer reward"}));
    network().standIn()->Close();
    Frames(2);
    // One request from the start and one for the replacement.
    EXPECT_EQ(network().requests(), 2);
    Frames(kLoadFrames);
    ASSERT_TRUE(AdService::IsRewardedAvailable());
    EXPECT_NE(*AdService::responseId(), first);
    EXPECT_TRUE(offer->offerUsable());
    // Still only the show and the reward: closing after the reward adds no cancel, and loading the
    // next video reports nothing to the owner.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdServiceTest, AVideoThatEndsWithoutItsRewardTellsTheOfferSoItsOwnerCanGoOn)
{
    // The two passes reach the same cancel by different ways: the player closes the video after
    // one second, or the network fails to show it and there is nothing to close.
    for (bool failToShow : {false, true})
    {
        heard.clear();
        Start(failToShow ? Behaviour::FailShow : Behaviour::Fill);
        RewardedButtonHandler* offer = Offer();
        Frames(kLoadFrames);
        offer->rewardedButton->Click();
        Frames(60);
        if (!failToShow) network().standIn()->Close();
        Frames(30);
        const char* path = failToShow ? "failed show" : "closed early";
        EXPECT_EQ(heard, (std::vector<std::string>{"Offer show", "Offer cancel"})) << path;
        EXPECT_FALSE(offer->waitingForVideo()) << path;
        // The spent video is replaced, so the offer comes back.
        EXPECT_EQ(network().requests(), 2) << path;
        Frames(kLoadFrames);
        EXPECT_TRUE(offer->offerUsable()) << path;
        // The fixture is torn down and set up by hand to give the next pass a fresh scene and a
        // request count that starts from zero. The SetUp of the last pass leaves a scene for the
        // TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(AdServiceTest, AFailedLoadIsTriedAgainAfterAGrowingDelay)
{
    // Having no video to offer and failing to load must lead to the same delays.
    for (Behaviour behaviour : {Behaviour::NoFill, Behaviour::FailLoad})
    {
        Start(behaviour);
        RewardedButtonHandler* offer = Offer();
        std::vector<float> delays;
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            Frames(kLoadFrames);
            delays.push_back(service->retryDelay());
            // Waits out the delay just read plus one frame, which brings the loop past the next
            // request: 2 s is 121 frames, 16 s is 961.
            Frames(static_cast<int>(service->retryDelay() * 60) + 1);
        }
        const char* name = behaviour == Behaviour::NoFill ? "no fill" : "failed load";
        EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16})) << name;
        // The request at the start and one after each of the four delays.
        EXPECT_EQ(network().requests(), 5) << name;
        EXPECT_FALSE(offer->offerUsable()) << name;

        // The network comes back: the next try loads and the offer says so.
        network().SetBehaviour(Behaviour::Fill);
        // Long enough for whatever delay is pending, the load itself and one spare second.
        Frames(static_cast<int>(service->retryDelay() * 60) + kLoadFrames + 60);
        EXPECT_TRUE(offer->offerUsable()) << name;
        // A load that succeeds wipes out the count of failures before it.
        EXPECT_EQ(service->failedLoads(), 0) << name;
        EXPECT_EQ(Caption(offer), "Watch") << name;
        TearDown();
        SetUp();
    }
}

// A press while the video is still being fetched waits under the Loading popup: the video plays once it has
// loaded; a fetch that fails ends the wait as a video without its reward. Either way the popup goes.
TEST_F(AdServiceTest, APressWhileTheVideoLoadsWaitsForItUnderTheLoadingPopup)
{
    for (const bool loads : {true, false})
    {
        SCOPED_TRACE(loads ? "loads" : "fails to load");
        heard.clear();
        Start(loads ? Behaviour::Fill : Behaviour::FailLoad);
        RewardedButtonHandler* offer = Offer();
        Frames(1);
        // The press below has to fall inside the load; once the video had loaded, this would test
        // the ordinary path instead.
        ASSERT_EQ(service->state(), AdService::State::Loading);
        Popups::MenuManager* popups = objects.managers.menuManager;
        offer->rewardedButton->Click();
        EXPECT_TRUE(offer->waitingForLoad());
        EXPECT_TRUE(popups->GetPopupOpened<Popups::Loading>());
        EXPECT_EQ(heard, (std::vector<std::string>{"Offer show"})) << "the owner holds from the press";

        // Covers the load's answer and leaves half a second for the popup to go and for the video
        // to open or the cancel to be sent.
        Frames(kLoadFrames + 30);
        EXPECT_FALSE(offer->waitingForLoad());
        EXPECT_FALSE(popups->GetPopupOpened<Popups::Loading>());
        if (loads)
        {
            EXPECT_NE(network().standIn(), nullptr) << "the video plays once loaded";
            // The press goes through two waits: waitingForLoad until the fetch is answered, then
            // waitingForVideo until the video ends. A failed fetch never leaves the second one
            // set.
            EXPECT_TRUE(offer->waitingForVideo());
            Frames(kVideoFrames);
            network().standIn()->Close();
            Frames(30);
            EXPECT_EQ(heard, (std::vector<std::string>{"Offer show", "Offer reward"}));
        }
        else
        {
            EXPECT_EQ(network().standIn(), nullptr);
            EXPECT_EQ(heard, (std::vector<std::string>{"Offer show", "Offer cancel"}));
            EXPECT_FALSE(offer->waitingForVideo());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AdServiceTest, AnOfferWithNoVideoSaysSoAndItsPressChangesNothing)
{
    Start(Behaviour::NoFill);
    RewardedButtonHandler* offer = Offer();
    Frames(kLoadFrames);
    EXPECT_EQ(Caption(offer), RewardedButtonHandler::kNoVideoText);
    engine::LogCapture log;
    // Called directly rather than through the button, so it is the handler's own check that
    // refuses. Unlike a press during loading, this one is not held: the owner hears no show, so it
    // has nothing to wait for.
    offer->ShowRewardedAd();
    EXPECT_TRUE(log.Contains("Rewarded ad is not available"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdServiceTest, WithAdsSwitchedOffNothingLoadsAndOffersAreHidden)
{
    Start(Behaviour::Fill, false);
    RewardedButtonHandler* offer = Offer();
    // The same time in which a video would have loaded with ads on, so a count of zero means that
    // none was asked for.
    Frames(kLoadFrames);
    EXPECT_EQ(service->state(), AdService::State::Off);
    EXPECT_EQ(network().requests(), 0);
    EXPECT_FALSE(offer->rewardedButton->gameObject()->activeSelf());
}

TEST_F(AdServiceTest, AnOfferWithoutAServiceIsSafeAndUnusable)
{
    BonusTakenToday();
    Build();
    // Start cannot be used here, as it asserts that the service exists. The service is removed
    // before the first frame is run by this test.
    engine::Object::DestroyImmediate(objects.managers.root->GetComponent<AdService>());
    RewardedButtonHandler* offer = Offer();
    Frames(kLoadFrames);
    engine::LogCapture log;
    offer->ShowRewardedAd();
    EXPECT_FALSE(offer->offerUsable());
    EXPECT_TRUE(log.Contains("Rewarded ad is not available"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdServiceTest, EnablingAnOfferTwiceLeavesOneSubscription)
{
    Start();
    // The event is shared by the whole scene, which may hold subscribers of its own, so the test
    // compares counts instead of expecting exactly one.
    const size_t before = AdService::onAdAvailable().Count();
    RewardedButtonHandler* offer = Offer();
    Frames(1);
    // Were a subscription left behind at each disable, the three rounds would end at before + 4
    // instead of before + 1.
    for (int i = 0; i < 3; ++i)
    {
        offer->SetEnabled(false);
        offer->SetEnabled(true);
    }
    EXPECT_EQ(AdService::onAdAvailable().Count(), before + 1);
    offer->SetEnabled(false);
    EXPECT_EQ(AdService::onAdAvailable().Count(), before);
}

TEST_F(AdServiceTest, TheConsentChoiceReachesTheNetwork)
{
    // Only a stored 0 allows personalised ads; a missing answer counts the same as a refusal.
    const struct
    {
        int npa; // -1: never answered
        bool personalised;
    } cases[] = {{-1, false}, {0, true}, {1, false}};
    for (const auto& c : cases)
    {
        // Clears what the previous pass stored, without which the -1 case would not be a missing
        // answer. The choice is stored before Start so that it is there when the service begins.
        engine::PlayerPrefs::DeleteKey("npa");
        if (c.npa >= 0) engine::PlayerPrefs::SetInt("npa", c.npa);
        Start();
        EXPECT_EQ(network().personalised(), c.personalised) << c.npa;
        TearDown();
        SetUp();
    }
}

TEST(AdConfigTest, AccountValuesAreCheckedForForm)
{
    // 70 lower-case letters, and 24 hexadecimal digits of mixed case.
    const std::string key(70, 'k'), zone = "0123456789abcdefABCDEF01";
    EXPECT_TRUE(AdConfig::IsAppKey(key));
    EXPECT_FALSE(AdConfig::IsAppKey(std::string(69, 'k')));
    // The length is right at 70, so it is the capital letter that gets this one refused.
    EXPECT_FALSE(AdConfig::IsAppKey(std::string(69, 'k') + "K"));
    EXPECT_TRUE(AdConfig::IsZoneId(zone));
    EXPECT_FALSE(AdConfig::IsZoneId(zone.substr(1)));
    // 24 characters again, but g is not a hexadecimal digit; the line above fails on length
    // instead, with 23.
    EXPECT_FALSE(AdConfig::IsZoneId("0123456789abcdefABCDEF0g"));
    EXPECT_TRUE(AdConfig::Check("", ""));
    EXPECT_TRUE(AdConfig::Check(key, zone));
    engine::LogCapture log;
    EXPECT_FALSE(AdConfig::Check(key, ""));
    EXPECT_FALSE(AdConfig::Check("secret", zone));
    // The values themselves never reach the log.
    EXPECT_FALSE(log.Contains("secret"));
}
} // namespace
