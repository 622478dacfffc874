// The local ad network: what each behaviour answers, single-use ids, and the stand-in video's countdown,
// close button and back key.
#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/services/AdStandIn.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/EngineFixture.h"
#include <string>
#include <vector>

using namespace engine;
using Behaviour = LocalAdNetwork::Behaviour;

namespace
{
// Records the callbacks as words in one list, so that a comparison checks which ones came, how
// often and in what order.
class LocalAdNetworkTest : public EngineFixture
{
protected:
    // Shared by Load and Recorded; a test that shows more than one video clears it in between.
    std::vector<std::string> calls;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The back key test pushes key events, which need Input in place.
        Input::Install();
    }

    // Requests one video and lets the response arrive.
    std::string Load(LocalAdNetwork& network)
    {
        // Stays empty when the load fails. The callbacks write to it by reference, so the response
        // has to arrive within the frames run below.
        std::string id;
        network.RequestRewarded(
            "zone", [&](const AdNetwork::Ad& ad) { id = ad.responseId; },
            [&](const AdNetwork::Error& e) { calls.push_back("load error " + e.message); });
        // At 60 frames per second this is two thirds of a second, which must be longer than the
        // network's delay.
        Frames(40);
        return id;
    }

    // The callbacks hold a pointer to the fixture, so they may run only while the test does.
    AdNetwork::ShowCallbacks Recorded()
    {
        AdNetwork::ShowCallbacks c;
        c.opened = [this](const AdNetwork::Ad&) { calls.push_back("opened"); };
        c.rewarded = [this](const AdNetwork::Ad&) { calls.push_back("rewarded"); };
        c.closed = [this](const AdNetwork::Ad&) { calls.push_back("closed"); };
        c.showError = [this](const AdNetwork::Error& e) { calls.push_back("show error"); };
        return c;
    }
};

TEST_F(LocalAdNetworkTest, EachBehaviourAnswersARequestAfterAShortDelay)
{
    struct Case
    {
        Behaviour behaviour;
        bool fills;
        // Empty for the behaviours that fill, as no error is expected then.
        const char* error;
    };
    const Case cases[] = {
        {Behaviour::Fill, true, ""},
        {Behaviour::FailShow, true, ""},
        {Behaviour::NoFill, false, "No fill"},
        {Behaviour::FailLoad, false, "Network unreachable"},
    };
    for (const Case& c : cases)
    {
        // A new network for each case, so nothing carries over from the one before.
        LocalAdNetwork network(c.behaviour);
        std::string id, error;
        network.RequestRewarded(
            "zone", [&](const AdNetwork::Ad& ad) { id = ad.responseId; },
            [&](const AdNetwork::Error& e) { error = e.message; });
        // Never within the call itself: a real network answers later.
        EXPECT_TRUE(id.empty() && error.empty()) << LocalAdNetwork::ToString(c.behaviour);
        Frames(40);
        // FailShow fills as well: its failure comes only when the video is shown.
        EXPECT_EQ(!id.empty(), c.fills) << LocalAdNetwork::ToString(c.behaviour);
        EXPECT_EQ(error, c.error) << LocalAdNetwork::ToString(c.behaviour);
    }
}

TEST_F(LocalAdNetworkTest, AWatchedVideoRewardsOnceThenClosesAndItsIdIsSpent)
{
    LocalAdNetwork network;
    const std::string id = Load(network);
    ASSERT_FALSE(id.empty());
    // The second load doesn't use up the first id, which is the one shown next.
    EXPECT_NE(Load(network), id); // every fill is a new id

    network.ShowRewarded(id, Recorded());
    ASSERT_NE(network.standIn(), nullptr);
    EXPECT_TRUE(network.IsShowing());
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
    // Runs for the video's full length at 60 frames per second, with five frames to spare.
    Frames(static_cast<int>(LocalAdNetwork::kVideoSeconds * 60) + 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "rewarded"}));
    // The reward is in; the player still closes the video.
    EXPECT_TRUE(network.IsShowing());
    network.standIn()->Close();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    EXPECT_FALSE(network.IsShowing());

    calls.clear();
    // The id was spent by the first show, so this one reports an error and neither opens nor
    // rewards.
    network.ShowRewarded(id, Recorded());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show error"}));
}

TEST_F(LocalAdNetworkTest, TheBackKeyOrTheCloseButtonBeforeTheEndEarnsNothing)
{
    // Both ways of leaving early must give the same calls.
    for (bool backKey : {true, false})
    {
        calls.clear();
        LocalAdNetwork network;
        network.ShowRewarded(Load(network), Recorded());
        // One second in, the video is open but its countdown has not finished, so no reward is
        // due.
        Frames(60);
        if (backKey)
        {
            // The press needs a frame of its own to be seen. The release is pushed after it so
            // that the key doesn't stay held.
            Input::PushKey(KeyCode::Escape, true);
            Frames(1);
            Input::PushKey(KeyCode::Escape, false);
        }
        else
        {
            GameObject* close = network.standIn()->gameObject()->transform()->Find("Close")->gameObject();
            close->GetComponent<Button>()->Press();
        }
        Frames(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"})) << (backKey ? "back key" : "button");
        EXPECT_FALSE(network.IsShowing());
    }
}

TEST_F(LocalAdNetworkTest, AFailingShowReportsAnErrorAndShowsNothing)
{
    LocalAdNetwork network(Behaviour::FailShow);
    network.ShowRewarded(Load(network), Recorded());
    // Nothing is put on screen even for a moment; the error itself is checked one frame later.
    EXPECT_EQ(network.standIn(), nullptr);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show error"}));
}

TEST_F(LocalAdNetworkTest, BehaviourNamesReadBack)
{
    // Each behaviour's text must lead back to the same behaviour, so ToString and
    // BehaviourFromName have to change together.
    for (Behaviour b : {Behaviour::Fill, Behaviour::NoFill, Behaviour::FailLoad, Behaviour::FailShow})
        EXPECT_EQ(LocalAdNetwork::BehaviourFromName(LocalAdNetwork::ToString(b)), b);
    // An unknown name gives an empty result rather than falling back to a default.
    EXPECT_FALSE(LocalAdNetwork::BehaviourFromName("sometimes"));
}
} // namespace
