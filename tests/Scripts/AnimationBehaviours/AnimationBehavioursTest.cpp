// The behaviours the content attaches to animation states.
#include "Scripts/AnimationBehaviours/AnimationBehaviourTypes.h"
#include "Scripts/AnimationBehaviours/ClearDirectorBindingsAfterStop.h"
#include "Scripts/AnimationBehaviours/DelayBeforeStart.h"
#include "Scripts/AnimationBehaviours/RandomWaitTime.h"
#include "Scripts/GUI/CustomButton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;
using engine::Animator;

namespace
{
// Builds animators from JSON text and steps them frame by frame, so the waits below are counted in
// frames at 60 a second.
class AnimationBehavioursTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The JSON names its behaviours by type, so the types have to be registered before Make
        // reads a controller.
        AnimationBehaviours::AnimationBehaviourTypes::RegisterAll();
        // A fixed seed gives the random waits the same lengths in every run.
        engine::Random::InitState(7);
    }
    // Pass an object when the behaviours under test need other components on it, as the button
    // test does; otherwise a new one is created.
    Animator* Make(const std::string& json, engine::GameObject* go = nullptr)
    {
        if (!go) go = engine::GameObject::Create("Animated");
        auto* a = go->AddComponent<Animator>();
        auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(json), "Test");
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(controller);
        a->SetController(controller);
        return a;
    }
    static std::string Current(const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

// Idle holds for 1.5 s on its first entry; "Go" leaves it for Other, "Back" returns.
const char* kDelayed = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Back", "type": "trigger" } ],
  "layers": [ { "defaultState": "Idle", "states": [
      { "name": "Idle", "loop": true, "clip": { "length": 1 },
        "behaviours": [ { "type": "DelayBeforeStart", "delayMax": 1.5 } ] },
      { "name": "Other", "loop": true, "clip": { "length": 1 } } ],
    "transitions": [
      { "from": "Idle", "to": "Other", "conditions": [ { "parameter": "Go", "mode": "if" } ] },
      { "from": "Other", "to": "Idle", "conditions": [ { "parameter": "Back", "mode": "if" } ] } ] } ]
})";

TEST_F(AnimationBehavioursTest, TheFirstEntryWaitsAndLaterEntriesPlayAtOnce)
{
    Animator* a = Make(kDelayed);
    Frames(2);
    EXPECT_EQ(a->speed(), 0) << "held still";
    // 82 frames have now run, about 1.37 s, so the hold of 1.5 s, or 90 frames, is nearly over but
    // must still be on.
    Frames(80);
    EXPECT_EQ(a->speed(), 0);
    // 97 frames, about 1.62 s, are past the end of the hold.
    Frames(15);
    EXPECT_EQ(a->speed(), 1) << "after 1.5 s";
    a->SetTrigger("Go");
    Frames(2);
    a->SetTrigger("Back");
    Frames(2);
    EXPECT_EQ(Current(a), "Idle");
    // A second hold would show as speed 0 here, only two frames after the trigger back to Idle.
    EXPECT_EQ(a->speed(), 1) << "a later entry plays at once";
}

// Leaving the held state early must not leave the whole animator frozen.
TEST_F(AnimationBehavioursTest, LeavingAHeldStateLetsTheNextStatePlay)
{
    Animator* a = Make(kDelayed);
    Frames(10);
    // Ten frames into a hold of 90: the trigger has to arrive while the animator is stopped, and
    // the transition must be taken all the same.
    ASSERT_EQ(a->speed(), 0);
    a->SetTrigger("Go");
    Frames(2);
    EXPECT_EQ(Current(a), "Other");
    EXPECT_EQ(a->speed(), 1);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(30);
    // Half a second of a one-second clip should add about 0.5; asking for 0.3 leaves room for the
    // transition. This shows that the state really advances, beyond its speed reading 1.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.3f);
}

TEST_F(AnimationBehavioursTest, RandomTimesStayInTheirRangesAndLeavingAPauseLetsTheAnimatorRun)
{
    // "RandomFinished" moves Idle to Blink between 2 and 4 s after entry; Blink returns at its end.
    Animator* blink = Make(R"({
      "parameters": [ { "name": "RandomFinished", "type": "trigger" } ],
      "layers": [ { "defaultState": "Idle", "states": [
          { "name": "Idle", "loop": true, "clip": { "length": 1 }, "behaviours": [ "RandomizedState" ] },
          { "name": "Blink", "clip": { "length": 0.2 } } ],
        "transitions": [
          { "from": "Idle", "to": "Blink", "conditions": [ { "parameter": "RandomFinished", "mode": "if" } ] },
          { "from": "Blink", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ]
    })");
    int frames = 0;
    // The limit stops the loop if the trigger never comes, and 400 is above the upper bound below,
    // so that case fails the test.
    while (Current(blink) == "Idle" && frames < 400)
    {
        Frames(1);
        ++frames;
    }
    // 2 s is 120 frames and 4 s is 240; the few frames of slack absorb rounding and the frame in
    // which the transition is taken.
    EXPECT_GE(frames, 2 * 60 - 1);
    EXPECT_LE(frames, 4 * 60 + 2);

    // Playing, then still, then the state is left while still.
    Animator* wait = Make(R"({
      "parameters": [ { "name": "Go", "type": "trigger" } ],
      "layers": [ { "defaultState": "Idle", "states": [
          { "name": "Idle", "loop": true, "clip": { "length": 1 }, "behaviours": [ "RandomWaitTime" ] },
          { "name": "Other", "loop": true, "clip": { "length": 1 } } ],
        "transitions": [ { "from": "Idle", "to": "Other", "conditions": [ { "parameter": "Go", "mode": "if" } ] } ] } ]
    })");
    Frames(1);
    // The cast gives null if the state holds another behaviour type, which the ASSERT catches
    // before the pointer is used.
    auto* behaviour = dynamic_cast<AnimationBehaviours::RandomWaitTime*>(wait->GetBehaviours("Idle").front());
    ASSERT_NE(behaviour, nullptr);
    // Five seconds is the longest wait before a change, so 302 frames are sure to include the
    // first one. The checks sit at fixed frames while the waits are random, so they lean on the
    // seed set in SetUp.
    Frames(5 * 60 + 2);
    EXPECT_TRUE(behaviour->isPlaying) << "the first change, within 5 s, plays";
    EXPECT_EQ(wait->speed(), 1);
    Frames(5 * 60 + 2);
    EXPECT_FALSE(behaviour->isPlaying) << "the second freezes";
    EXPECT_EQ(wait->speed(), 0);
    // The state is left while the speed is 0, so the behaviour has to give the speed back on its
    // way out or Other would stand still.
    wait->SetTrigger("Go");
    Frames(2);
    EXPECT_EQ(Current(wait), "Other");
    EXPECT_EQ(wait->speed(), 1);

    // Without trigger parameters a random transition does nothing.
    Animator* none = Make(
        R"({ "layers": [ { "states": [ { "name": "A", "behaviours": [ "RandomTransitionBehaviour" ] } ] } ] })");
    Frames(2);
    // The JSON names no default state, so A, the only one, is entered.
    EXPECT_EQ(Current(none), "A");
}

TEST_F(AnimationBehavioursTest, APressAnimationRunsTheButtonsClickListOnceAfterItsDelay)
{
    // Button and animator share one object, where the behaviour looks for the button whose clicks
    // it runs.
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Button");
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<GUI::CustomButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Animator* a = Make(R"({
      "parameters": [ { "name": "Pressed", "type": "trigger" } ],
      "layers": [ { "defaultState": "Normal", "states": [
          { "name": "Normal", "loop": true, "clip": { "length": 1 } },
          { "name": "Press", "clip": { "length": 0.2 },
            "behaviours": [ { "type": "CallButtonMethod", "exitMethod": "Pressed" } ] } ],
        "transitions": [
          { "from": "Normal", "to": "Press", "conditions": [ { "parameter": "Pressed", "mode": "if" } ] },
          { "from": "Press", "to": "Normal", "hasExitTime": true, "exitTime": 1 } ] } ]
    })",
                       go);
    Frames(1);
    a->SetTrigger("Pressed");
    // 15 frames are 0.25 s: the press clip of 0.2 s is already over, yet the click must not have
    // run.
    Frames(15);
    EXPECT_EQ(clicks, 0) << "not before 0.3 s";
    // 25 frames in total, about 0.42 s, are past the delay.
    Frames(10);
    EXPECT_EQ(clicks, 1);
    // One more second, with the animator back in Normal, shows that the click is not repeated.
    Frames(60);
    EXPECT_EQ(clicks, 1) << "once";
}

TEST_F(AnimationBehavioursTest, AFinishedTimelineIsTakenOffItsPlayer)
{
    auto* go = engine::GameObject::Create("Cutscene");
    auto* player = go->AddComponent<engine::TimelinePlayer>();
    auto asset =
        engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({ "duration": 0.5, "tracks": [] })"));
    ASSERT_TRUE(asset);
    player->Play(asset);
    auto* clear = go->AddComponent<AnimationBehaviours::ClearDirectorBindingsAfterStop>();
    // The timeline lasts 30 frames; after ten it is still playing and must keep its asset.
    Frames(10);
    EXPECT_FALSE(clear->timelineFinished);
    EXPECT_TRUE(player->playableAsset());
    // 40 frames in total, ten past the end, so the finish has been noticed and the asset removed.
    Frames(30);
    EXPECT_TRUE(clear->timelineFinished);
    EXPECT_FALSE(player->playableAsset());
    EXPECT_FALSE(player->isPlaying());
}
} // namespace
