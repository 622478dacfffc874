// The coin flight: a reward is credited once, at once, whatever happens to its flight; the counter shows it
// when the coins land.
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/GUI/Labels/ResourceLabel.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/WeakRef.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/Scripts/Data/ResourceFixture.h"
#include <algorithm>
#include <cmath>

using Tessel::Scripts::GUI::Labels::LabelAnim;
using Tessel::Scripts::GUI::Labels::ResourceLabel;

namespace
{
// Fixture for the coin flight: SetUp gives the Coins resource 100 and builds one counter, whose
// ResourceLabel writes the amount and whose LabelAnim receives the flights. The raw pointers point
// into the scene, so a test that destroys the counter has to call BuildCounter before they are
// used again.
class LabelAnimTest : public ResourceFixture
{
protected:
    engine::GameObject* counter = nullptr;
    engine::Text* text = nullptr;
    LabelAnim* anim = nullptr;
    ResourceObject* coins = nullptr;
    const engine::Prefab coinPrefab{"TestFlyingCoin", [](engine::GameObject* parent) {
                                        return engine::GameObject::CreateWith<engine::RectTransform>("Coin",
                                                                                                     parent);
                                    }};
    // MakeCounter hands the prefabs over by address, so they are fixture members and not locals of
    // the function that builds the counter.
    const engine::Prefab* coinTemplate = &coinPrefab;
    const engine::Prefab textPrefab{"TestRewardText", [](engine::GameObject* parent)
                                    {
                                        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(
                                            "Text", parent);
                                        go->AddComponent<engine::Text>();
                                        return go;
                                    }};
    // Counts how often the callback given by Grant has run; a finished, cut or refused reward must
    // add exactly one.
    int callbacks = 0;

    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Pooled copies, as the game ships: a returned copy is handed out again.
        Write("Settings/GameSettings", R"({"coins": 7, "enablePool": true})");
        // The settings are written before the registry is built, and the resource is looked up
        // after it.
        BuildRegistry();
        coins = &Get("Coins");
        coins->Set(100);
        // The counter comes after the balance is set, so the first text it shows is "100".
        BuildCounter();
    }

    void BuildCounter() { anim = MakeCounter("Counter", &counter, &text); }

    LabelAnim* MakeCounter(const char* name, engine::GameObject** go, engine::Text** shown)
    {
        // The components are wired up while this scope is open. ResourceLabelTest builds its label
        // without one and has to switch it off and on again once the fields are set.
        engine::ConstructionScope scope;
        *go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        *shown = (*go)->AddComponent<engine::Text>();
        auto* label = (*go)->AddComponent<ResourceLabel>();
        label->text = *shown;
        label->resourceObject = engine::AssetDatabase::Load<ResourceObject>("Variables/Coins");
        auto* made = (*go)->AddComponent<LabelAnim>();
        // The resource is what ties a counter to a reward: FindLabelForResource is asked with it
        // and returns a LabelAnim.
        made->associatedResource = label->resourceObject;
        made->iconTemplate = coinTemplate;
        made->coinsTextTemplate = &textPrefab;
        auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", *go);
        made->icon = icon->AddComponent<engine::Image>();
        // Kept away from the origin, which is the position Grant passes for the reward.
        icon->transform()->SetPosition({3, 4, 0});
        return made;
    }

    void Grant(int amount)
    {
        // The callback may run before this call returns, as it does with a hidden counter, or many
        // frames later, when the coins land.
        LabelAnim::Grant(coins, amount, {0, 0, 0}, nullptr, [this] { ++callbacks; });
    }
    std::string Shown() const { return text->text(); }
    // The floating reward text on screen, empty when none shows.
    std::string Floating() const
    {
        std::string shown;
        scene->VisitAll(
            [&](engine::GameObject* go)
            {
                // Copies are found by the prefab's name, not by the "Text" its builder passes. If
                // several are active, the last one visited wins.
                if (go->name() == "TestRewardText" && go->activeInHierarchy())
                    if (auto* t = go->GetComponent<engine::Text>()) shown = t->text();
            });
        return shown;
    }
    // Flying copies still visible anywhere in the scene.
    int VisibleCopies() const
    {
        int n = 0;
        scene->VisitAll(
            [&](engine::GameObject* go)
            {
                // Adds 1 for an active object with the coin prefab's name; one that carries a
                // PoolObject is not counted as a flying copy.
                n += go->name() == "TestFlyingCoin" && go->activeInHierarchy() &&
                     !go->GetComponent<Tessel::Scripts::Gameplay::Pool::PoolObject>();
            });
        return n;
    }
};
} // namespace

TEST_F(LabelAnimTest, AGrantIsCreditedAndSavedAtOnceAndShownWhenTheCoinsLand)
{
    Grant(25);
    // No frame has run yet, so both the balance and the stored value must change inside the Grant
    // call itself.
    EXPECT_EQ(coins->GetValue(), 125);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 125);
    EXPECT_EQ(Shown(), "100") << "the counter waits for its coins";
    EXPECT_EQ(anim->flightsInProgress(), 1);
    Frames(2);
    EXPECT_EQ(VisibleCopies(), LabelAnim::kFlights);
    EXPECT_EQ(Floating(), "+25");

    // The counter climbs with the coins: 100, then a quarter more per landing, never past the balance.
    std::vector<std::string> steps{Shown()};
    // A text is recorded when it differs from the last one, so steps holds the distinct amounts in
    // the order they appeared.
    for (int i = 0; i < 90; ++i)
    {
        Frames(1);
        if (Shown() != steps.back()) steps.push_back(Shown());
    }
    // Two coins may land in one frame; the shown amounts are still these, in this order.
    const std::vector<std::string> shares{"100", "106", "112", "118", "125"};
    // std::includes accepts skipped amounts, such as 100, 112, 125, but fails on one outside the
    // list. It needs sorted ranges, and strings of three digits sort like their numbers.
    EXPECT_TRUE(std::includes(shares.begin(), shares.end(), steps.begin(), steps.end()));
    // With 100 at the start and 125 at the end, a third entry proves that at least one part amount
    // was shown on the way.
    EXPECT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.back(), "125");
    EXPECT_EQ(Shown(), "125");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(anim->flightsInProgress(), 0);
    EXPECT_EQ(VisibleCopies(), 0);
    EXPECT_EQ(Floating(), "");
    EXPECT_EQ(coins->GetValue(), 125) << "credited once";
}

TEST_F(LabelAnimTest, AFlightCutShortCreditsOnceAndLetsTheCounterCatchUp)
{
    enum class Cut
    {
        KillAllTweens, // what a restart does
        HideCounter,
        DestroyCounter,
    };
    struct Case
    {
        const char* name;
        Cut cut;
    };
    const Case cases[] = {
        {"every tween killed", Cut::KillAllTweens},
        {"the counter's screen hidden", Cut::HideCounter},
        {"the counter destroyed", Cut::DestroyCounter},
    };
    for (const Case& c : cases)
    {
        // The cases share one fixture, so the count and the balance are put back before each.
        callbacks = 0;
        coins->Set(100);
        Grant(25);
        Frames(10);
        switch (c.cut)
        {
        case Cut::KillAllTweens:
            engine::TweenManager::KillAll(false);
            break;
        case Cut::HideCounter:
            counter->SetActive(false);
            break;
        case Cut::DestroyCounter:
            engine::Object::Destroy(counter);
            break;
        }
        // The destroyed counter's memory goes with the frame: ask a weak reference, not the pointer.
        const engine::WeakRef<engine::GameObject> stillThere(counter);
        Frames(2);
        EXPECT_EQ(coins->GetValue(), 125) << c.name;
        EXPECT_EQ(callbacks, 1) << c.name;
        EXPECT_EQ(VisibleCopies(), 0) << c.name;
        // Looks again long after the cut: a tween or callback that outlived it would credit or
        // report the reward a second time here.
        Frames(90);
        EXPECT_EQ(coins->GetValue(), 125) << c.name;
        EXPECT_EQ(callbacks, 1) << c.name;
        if (stillThere)
        {
            // Showing the counter makes it catch up with the balance, and leaves it visible for
            // the next case.
            counter->SetActive(true);
            EXPECT_EQ(Shown(), "125") << c.name;
            EXPECT_EQ(anim->flightsInProgress(), 0) << c.name;
        }
        else
        {
            // Replaces counter, text and anim together, since all three pointed into the destroyed
            // object.
            BuildCounter();
        }
    }
}

TEST_F(LabelAnimTest, ARestartMidFlightFindsTheRewardStored)
{
    Grant(40);
    Frames(10);
    Restart();
    // The resource is looked up again because the coins pointer was taken before the restart.
    EXPECT_EQ(Get("Coins").GetValue(), 140);
}

TEST_F(LabelAnimTest, OverlappingRewardsEachLandAndTheCounterEndsAtTheTotal)
{
    Grant(10);
    Frames(5);
    Grant(5);
    // The second reward starts five frames into the first, and the text still holds back both: it
    // goes from 100 to 115 only through landings.
    EXPECT_EQ(Shown(), "100");
    Frames(120);
    EXPECT_EQ(Shown(), "115");
    EXPECT_EQ(callbacks, 2);
}

TEST_F(LabelAnimTest, WithoutACounterOnScreenTheRewardIsCreditedAndDoneAtOnce)
{
    counter->SetActive(false);
    Grant(7);
    // Checked without running a frame: with no active counter to fly to, the credit and the
    // callback both happen inside the call.
    EXPECT_EQ(coins->GetValue(), 107);
    EXPECT_EQ(callbacks, 1);

    int done = 0;
    // This entry point takes a text instead of an amount, and must also report back before it
    // returns.
    LabelAnim::AnimateForResource(coins, {0, 0, 0}, "+3", nullptr, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(LabelAnimTest, ANegativeRewardIsRefusedAndNothingFlies)
{
    engine::LogCapture log;
    Grant(-5);
    EXPECT_EQ(coins->GetValue(), 100);
    // A refused reward still runs its callback once, so a caller that waits for it can go on,
    // while the balance stays as it was.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(anim->flightsInProgress(), 0);
    EXPECT_EQ(Shown(), "100");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
}

TEST_F(LabelAnimTest, TheCounterPunchesAndStopsAtItsRestingSize)
{
    Grant(25);
    bool punched = false;
    for (int i = 0; i < 90; ++i)
    {
        Frames(1);
        // The punch is brief, so a scale other than 1 in any one of the frames is enough.
        punched = punched || counter->transform()->localScale() != engine::Vector3(1, 1, 1);
    }
    EXPECT_TRUE(punched);
    Frames(40);
    // An exact comparison: punches from several landings must not add up to a lasting change of
    // size.
    EXPECT_EQ(counter->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(engine::TweenManager::IsTweening(counter->transform()));
}

TEST_F(LabelAnimTest, ARewardGrantedWhenAnotherLandsFliesAllItsCoins)
{
    // Calls LabelAnim directly because this callback starts a second reward from within the first
    // one's end.
    LabelAnim::Grant(coins, 10, {0, 0, 0}, nullptr,
                     [this]
                     {
                         ++callbacks;
                         Grant(5); // takes the copies the first flight just gave back
                     });
    int frames = 0;
    // The limit of 200 frames turns a flight that never lands into a failed assertion instead of
    // an endless loop.
    while (callbacks == 0 && frames++ < 200)
        Frames(1);
    ASSERT_EQ(callbacks, 1);
    Frames(2);
    // A full set of copies must be visible again; a late clean-up by the first flight would take
    // some of them away from the second.
    EXPECT_EQ(VisibleCopies(), LabelAnim::kFlights);
    Frames(200);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(coins->GetValue(), 115);
    EXPECT_EQ(Shown(), "115");
    EXPECT_EQ(VisibleCopies(), 0);
}

TEST_F(LabelAnimTest, ACounterCoveredByAnotherOfItsResourceShowsAndPunchesExactlyAsTheOneOnTop)
{
    // A coin popup's counter over the fader, standing on the screen's own.
    engine::GameObject* over = nullptr;
    engine::Text* overText = nullptr;
    LabelAnim* top = MakeCounter("CounterOver", &over, &overText);
    // Two counters now share the resource, and the one built later is the one found.
    ASSERT_EQ(LabelAnim::FindLabelForResource(coins), top);
    Grant(25);
    EXPECT_EQ(top->flightsInProgress(), 1);
    EXPECT_EQ(anim->flightsInProgress(), 0) << "one flight, into the counter on top";
    bool punched = false;
    for (int i = 0; i < 90; ++i)
    {
        SCOPED_TRACE(i);
        // Compared before each frame is run, so the moment right after the grant is covered too.
        ASSERT_EQ(Shown(), overText->text()) << "the covered counter never shows through with another amount";
        const engine::Vector3 under = counter->transform()->localScale();
        const engine::Vector3 above = over->transform()->localScale();
        ASSERT_NEAR(under.x, above.x, 1e-5f) << "nor around the edge of the one that punches";
        ASSERT_NEAR(under.y, above.y, 1e-5f);
        // The threshold lies far above the 1e-5 allowed between the two counters, so rounding
        // cannot pass for a punch.
        punched = punched || std::abs(above.x - 1) > 0.01f;
        Frames(1);
    }
    EXPECT_TRUE(punched);
    EXPECT_EQ(Shown(), "125");
    EXPECT_EQ(overText->text(), "125");
    EXPECT_EQ(callbacks, 1);
}
