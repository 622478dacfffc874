/*
 * Drives Animator components through whole frames and reads back the current state, its time, the
 * parameters, the behaviour counters and the position the clips write. A typical test builds an
 * animator from JSON, requests a change through a parameter or Play, runs frames, and then
 * queries. Such requests take effect in the next update, so a frame has to run between request and
 * check. Frame counts rest on a step of 1/60 s. The malformed controllers at the end go straight
 * to the parser and need no scene.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/core/EngineFixture.h"
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{
// Idle (a 0.5 s clip moving x from 0 to 10) → Pressed on the "Press" trigger; Pressed → Idle at its end.
const char* ButtonController = R"({
  "parameters": [ { "name": "Press", "type": "trigger" }, { "name": "Other", "type": "trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "loop": true, "clip": { "curves": [ { "property": "Transform.localPosition.x",
                                                             "keys": [[0, 0], [0.5, 10]] } ] } },
      { "name": "Pressed", "clip": { "length": 0.25 },
        "behaviours": [ { "type": "Counting", "label": "pressed" } ] } ],
    "transitions": [
      { "from": "Idle", "to": "Pressed", "conditions": [ { "parameter": "Press", "mode": "if" } ] },
      { "from": "Pressed", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ]
})";
} // namespace

class AnimatorFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Controllers name their behaviours by this string, so it has to be registered before a
        // test builds a controller that uses "Counting".
        StateMachineBehaviour::Register<CountingBehaviour>("Counting");
    }
    // Returns an animator on a new active object. The name matters where a test looks for it in a
    // log message or in the scene.
    Animator* MakeAnimator(const std::string& json, const char* name = "Animated")
    {
        GameObject* go = GameObject::Create(name);
        auto* a = go->AddComponent<Animator>();
        a->SetController(MakeController(json));
        return a;
    }
    // Reads the name through the public state info. While a cross-fade runs this is already the
    // state being entered.
    static std::string Current(const Animator* a, int layer = 0)
    {
        return a->GetCurrentAnimatorStateInfo(layer).name;
    }
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndAdvancesByFrameTime)
{
    Animator* a = MakeAnimator(ButtonController);
    EXPECT_EQ(Current(a), "Idle") << "before the first update too";
    // 15 frames are 0.25 s, half of the 0.5 s clip, so the normalized time is 0.5 and x is halfway
    // to 10.
    Frames(15);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(a->transform()->localPosition().x, 5.0f, 1e-3f);
}

TEST_F(AnimatorFixture, TriggerTakesTheTransitionAndIsConsumed)
{
    Animator* a = MakeAnimator(ButtonController);
    Frames(3);
    a->SetTrigger("Press");
    // The second trigger shows that an update clears just the trigger its transition used, and not
    // all that are set.
    a->SetTrigger("Other"); // no transition uses it: stays set
    Frames(1);
    EXPECT_EQ(Current(a), "Pressed");
    EXPECT_EQ(a->GetBehaviour<CountingBehaviour>()->enters, 1);
    nlohmann::json dump;
    a->DumpState(dump);
    // DumpState gives the parameters by name, which lets the test see a trigger's value without
    // setting off another transition.
    EXPECT_EQ(dump["parameters"]["Press"], false) << "consumed by the transition";
    EXPECT_EQ(dump["parameters"]["Other"], true);
    EXPECT_EQ(dump["layers"][0]["state"], "Pressed");
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAPendingTrigger)
{
    Animator* a = MakeAnimator(ButtonController);
    // Both calls come before the first update, so the transition never gets to see the trigger.
    a->SetTrigger("Press");
    a->ResetTrigger("Press");
    Frames(2);
    EXPECT_EQ(Current(a), "Idle");
}

struct ExitCase
{
    // Counted in passes of the clip, not in seconds: 2.0 on a 0.25 s clip is reached after 0.5 s.
    float exitTime;
    float clipLength;
    bool loop;
    // Equals exitTime * clipLength * 60, for example 0.5 * 1.0 * 60 = 30.
    int framesToLeave; // at 1/60 s
};

class ExitTimes : public AnimatorFixture, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(ExitTimes, LeavesOnTheFrameTheExitTimeIsReached)
{
    const auto& c = GetParam();
    // The transition has no conditions, so the exit time alone decides when the state is left.
    const std::string json = R"({ "layers": [ { "states": [
        { "name": "A", "loop": )" +
                             std::string(c.loop ? "true" : "false") + R"(, "clip": { "length": )" +
                             std::to_string(c.clipLength) + R"( } },
        { "name": "B" } ],
      "transitions": [ { "from": "A", "to": "B", "hasExitTime": true, "exitTime": )" +
                             std::to_string(c.exitTime) + R"( } ] } ] })";
    Animator* a = MakeAnimator(json);
    // Stopping one frame short catches a transition that comes too early; the single frame after
    // it catches one that comes too late. For 30 frames, A must hold after 29.
    Frames(c.framesToLeave - 1);
    EXPECT_EQ(Current(a), "A");
    Frames(1);
    EXPECT_EQ(Current(a), "B");
}

INSTANTIATE_TEST_SUITE_P(Table, ExitTimes,
                         ::testing::Values(ExitCase{1.0f, 0.5f, false, 30},   // 0.5 s clip leaves after 0.5 s
                                           ExitCase{0.5f, 1.0f, false, 30},   // halfway through a 1 s clip
                                           ExitCase{1.0f, 0.25f, true, 15},   // end of the first loop
                                           ExitCase{0.5f, 0.5f, true, 15},    // a looping state, mid-pass
                                           ExitCase{2.0f, 0.25f, true, 30})); // after two loops

TEST_F(AnimatorFixture, SpeedZeroFreezesTimeButBehavioursStillUpdate)
{
    const char* json = R"({ "layers": [ { "states": [
        { "name": "A", "clip": { "length": 1 }, "behaviours": [ { "type": "Counting" } ] }, { "name": "B" } ],
      "transitions": [ { "from": "A", "to": "B", "hasExitTime": true, "exitTime": 1 } ] } ] })";
    Animator* a = MakeAnimator(json);
    // Six frames are 0.1 s, a normalized time of 0.1 on the 1 s clip.
    Frames(6);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    a->SetSpeed(0);
    // The count so far is kept, so the check below covers just the 120 frames at speed zero, one
    // update for each.
    const int updates = a->GetBehaviour<CountingBehaviour>()->updates;
    Frames(120);
    EXPECT_EQ(Current(a), "A") << "the exit time is never reached";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_EQ(a->GetBehaviour<CountingBehaviour>()->updates, updates + 120);
    a->SetSpeed(2);
    Frames(27); // (1 - 0.1) s of clip at double speed
    EXPECT_EQ(Current(a), "B");
}

TEST_F(AnimatorFixture, BehaviourFieldsPersistAcrossEntriesOfItsState)
{
    Animator* a = MakeAnimator(ButtonController);
    // The second animator uses the same JSON but never gets a trigger, so its counter must stay at
    // zero.
    Animator* b = MakeAnimator(ButtonController, "Other");
    Frames(1);
    for (int press = 0; press < 2; ++press)
    {
        a->SetTrigger("Press");
        Frames(1);
        ASSERT_EQ(Current(a), "Pressed");
        // The state lasts 15 frames; the sixteenth is a margin so that the way back has surely
        // been taken.
        Frames(16); // 0.25 s state: back to Idle
        ASSERT_EQ(Current(a), "Idle");
    }
    auto list = a->GetBehaviours("Pressed");
    ASSERT_EQ(list.size(), 1u);
    // GetBehaviours returns the base type, so a cast is needed to reach the counters and the
    // label.
    auto* counter = dynamic_cast<CountingBehaviour*>(list[0]);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->label, "pressed") << "fields from the controller";
    EXPECT_EQ(counter->enters, 2) << "one instance across both entries";
    EXPECT_EQ(counter->exits, 2);
    EXPECT_EQ(b->GetBehaviour<CountingBehaviour>()->enters, 0) << "each animator has its own instance";
}

TEST_F(AnimatorFixture, AnyStateTransitionFromEveryStateAndToSelfOnlyWhenAllowed)
{
    for (const bool toSelf : {false, true})
    {
        // Here a behaviour is given as a plain string, the short form for one without fields. In
        // ButtonController it is an object with a "type".
        const std::string json = R"({ "parameters": [ { "name": "Hit", "type": "bool" } ],
          "layers": [ { "states": [ { "name": "Idle" }, { "name": "Walk" },
                                    { "name": "Hurt", "behaviours": [ "Counting" ] } ],
            "transitions": [
              { "from": "Any State", "to": "Hurt", "canTransitionToSelf": )" +
                                 std::string(toSelf ? "true" : "false") + R"(,
                "conditions": [ { "parameter": "Hit", "mode": "if" } ] } ] } ] })";
        Animator* a = MakeAnimator(json);
        // Moves away from the default state first, so the transition is shown to start from a
        // state its "from" does not name.
        a->Play("Walk");
        Frames(2);
        ASSERT_EQ(Current(a), "Walk");
        // Unlike a trigger, a bool is not consumed and the condition holds in each update that
        // follows.
        a->SetBool("Hit", true);
        Frames(1);
        EXPECT_EQ(Current(a), "Hurt");
        Frames(5);
        // With self-transitions allowed, the first frame and the five after it each enter the
        // state, which makes 6. Without them it is entered once.
        EXPECT_EQ(a->GetBehaviour<CountingBehaviour>()->enters, toSelf ? 6 : 1);
    }
}

struct ConditionCase
{
    const char* type;
    const char* mode;
    float threshold;
    // Held as a float for both types; the test casts it back for an int parameter.
    float value;
    bool taken;
};

class Conditions : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(Conditions, NumberConditions)
{
    const auto& c = GetParam();
    // std::to_string writes the threshold as "2.000000", so an int parameter is compared with a
    // threshold given as a JSON float.
    const std::string json = std::string(R"({ "parameters": [ { "name": "P", "type": ")") + c.type +
                             R"(" } ], "layers": [ { "states": [ { "name": "A" }, { "name": "B" } ],
        "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "P", "mode": ")" +
                             c.mode + R"(", "threshold": )" + std::to_string(c.threshold) +
                             R"( } ] } ] } ] })";
    Animator* a = MakeAnimator(json);
    // The setter has to fit the declared type, because a call for the wrong type may be logged and
    // change nothing, as SetBool on a trigger does.
    if (std::string(c.type) == "int")
        a->SetInteger("P", static_cast<int>(c.value));
    else
        a->SetFloat("P", c.value);
    Frames(1);
    EXPECT_EQ(Current(a), c.taken ? "B" : "A");
}

// The case with 2 against 2 shows that "greater" is strict.
INSTANTIATE_TEST_SUITE_P(Table, Conditions,
                         ::testing::Values(ConditionCase{"int", "greater", 2, 3, true},
                                           ConditionCase{"int", "greater", 2, 2, false},
                                           ConditionCase{"int", "less", 2, 1, true},
                                           ConditionCase{"int", "equals", 2, 2, true},
                                           ConditionCase{"int", "equals", 2, 3, false},
                                           ConditionCase{"int", "notEqual", 2, 2, false},
                                           ConditionCase{"int", "notEqual", 2, 5, true},
                                           ConditionCase{"float", "greater", 0.5f, 0.75f, true},
                                           ConditionCase{"float", "less", 0.5f, 0.75f, false}));

TEST_F(AnimatorFixture, PlayEntersTheStateOnTheNextUpdateAndReentersTheCurrentOne)
{
    Animator* a = MakeAnimator(ButtonController);
    Frames(1);
    // The last argument is the normalized start time, so the state begins halfway through its
    // clip.
    a->Play("Pressed", 0, 0.5f);
    EXPECT_EQ(Current(a), "Idle") << "takes effect on the next update";
    Frames(1);
    EXPECT_EQ(Current(a), "Pressed");
    // The update that enters the state also advances it: 0.5 plus one frame of 1/60 s on a 0.25 s
    // clip, about 0.567.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + (1.0f / 60) / 0.25f, 1e-4f);
    // Playing the state that is already current is a new entry and not a no-op, so the behaviour
    // counts a second one.
    a->Play("Pressed");
    Frames(1);
    EXPECT_EQ(a->GetBehaviour<CountingBehaviour>()->enters, 2);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedAndChangeNothing)
{
    Animator* a = MakeAnimator(ButtonController);
    // The capture starts after the animator is built, so it holds messages from the calls below
    // and not from loading.
    LogCapture log;
    a->Play("Nowhere");
    a->SetTrigger("Missing");
    a->SetBool("Press", true); // a trigger, not a bool
    // The frame gives a wrongly accepted call the chance to act: had SetBool set the trigger, the
    // state would now be "Pressed".
    Frames(1);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.Play: state 'Nowhere' not found on 'Animated'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetTrigger: parameter 'Missing' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator.SetBool: parameter 'Press' is a trigger"));
}

TEST_F(AnimatorFixture, ParametersStartFromTheirDefaultsAndListNameAndType)
{
    Animator* a = MakeAnimator(R"({ "parameters": [ { "name": "On", "type": "bool", "default": true },
        { "name": "Level", "type": "int", "default": 3 }, { "name": "Rate", "type": "float", "default": 0.5 },
        { "name": "Go", "type": "trigger" } ], "layers": [ { "states": [ { "name": "A" } ] } ] })");
    EXPECT_TRUE(a->GetBool("On"));
    EXPECT_EQ(a->GetInteger("Level"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Rate"), 0.5f);
    ASSERT_EQ(a->parameterCount(), 4);
    // Parameters keep the order of the JSON list, so index 3 is the fourth entry. The trigger is
    // the one without a default.
    EXPECT_EQ(a->parameters()[3].name, "Go");
    EXPECT_EQ(a->parameters()[3].type, AnimatorControllerParameterType::Trigger);
}

TEST_F(AnimatorFixture, DisablingResetsToTheDefaultStateUnlessAskedToKeepIt)
{
    for (const bool keep : {false, true})
    {
        Animator* a = MakeAnimator(ButtonController);
        a->keepStateOnDisable = keep;
        a->Play("Pressed");
        // Play needs this update to enter "Pressed". The two frames of the test are far below the
        // state's 0.25 s, so it cannot leave through its exit time and look like a reset.
        Frames(1);
        // Switched off and on with no frame between, so no update runs while the object is
        // inactive and the reset must come from the switching itself.
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_EQ(Current(a), keep ? "Pressed" : "Idle");
    }
}

TEST_F(AnimatorFixture, CrossFadeBlendsFromTheOldClipToTheNew)
{
    // Each clip holds x constant, one at 0 and the other at 100, so x reads directly as the weight
    // of the new clip in percent.
    Animator* a = MakeAnimator(R"({ "parameters": [ { "name": "Go", "type": "trigger" } ],
      "layers": [ { "states": [
        { "name": "Left", "loop": true, "clip": { "length": 1, "curves": [ { "property": "Transform.localPosition.x", "keys": [[0, 0], [1, 0]] } ] } },
        { "name": "Right", "loop": true, "clip": { "length": 1, "curves": [ { "property": "Transform.localPosition.x", "keys": [[0, 100], [1, 100]] } ] } } ],
      "transitions": [ { "from": "Left", "to": "Right", "duration": 0.5, "conditions": [ { "parameter": "Go" } ] } ] } ] })");
    Frames(1);
    a->SetTrigger("Go");
    // This frame takes the transition and starts the fade; the frames counted below come after it.
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Right");
    Frames(15); // 0.25 s into the 0.5 s fade
    // Half of the fade has passed: 0 * 0.5 + 100 * 0.5 = 50.
    EXPECT_NEAR(a->transform()->localPosition().x, 50.0f, 1e-2f);
    Frames(15);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_NEAR(a->transform()->localPosition().x, 100.0f, 1e-3f);
}

TEST_F(AnimatorFixture, DestroyingTheObjectInsideABehaviourStopsTheUpdate)
{
    // Destroys the object that owns the running animator from within one of the animator's own
    // callbacks.
    struct Destroyer : StateMachineBehaviour
    {
        void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override
        {
            Object::DestroyImmediate(animator.gameObject());
        }
    };
    StateMachineBehaviour::Register<Destroyer>("Destroyer");
    // The second layer gives the update more to do after the first has destroyed the object, so it
    // must notice that and stop. The returned pointer is dropped because the animator is gone
    // after the first frame.
    MakeAnimator(R"({ "layers": [ { "states": [ { "name": "A", "behaviours": [ "Destroyer" ] } ] },
                                  { "name": "Second", "states": [ { "name": "B" } ] } ] })");
    Frames(2); // no use after free (run under the sanitizer build)
    EXPECT_EQ(scene->Find("Animated"), nullptr);
}

struct BadController
{
    const char* json;
    // The text that follows the "Animator controller 'Bad': " prefix in the log.
    const char* error;
};

class MalformedControllers : public ::testing::TestWithParam<BadController>
{
};

TEST_P(MalformedControllers, AreRejectedWithAReason)
{
    LogCapture log;
    // The name passed here is the one that appears in the message.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(GetParam().json), "Bad");
    EXPECT_EQ(c, nullptr);
    // If the expected line is missing, the last captured line is printed, with a guard because
    // there may be none.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Animator controller 'Bad': ") + GetParam().error))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// Rows on conditions use existing state names, so the condition is what gets refused. The last row
// has an empty layer list as well, yet the parameter is reported: parameters are checked before
// layers. A layer without a name is called by its index, "Layer 0".
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedControllers,
    ::testing::Values(
        BadController{R"([])", "not an object"},
        BadController{R"({ "layers": [] })", "needs at least one layer"},
        BadController{R"({ "layers": [ { "name": "L", "states": [] } ] })",
                      "layer 'L' needs at least one state"},
        BadController{R"({ "layers": [ { "states": [ { "name": "A" } ], "defaultState": "B" } ] })",
                      "layer 'Layer 0' has unknown default state 'B'"},
        BadController{R"({ "layers": [ { "states": [ { "name": "A" } ],
                          "transitions": [ { "from": "A", "to": "C", "hasExitTime": true } ] } ] })",
                      "transition to unknown state 'C'"},
        BadController{R"({ "layers": [ { "states": [ { "name": "A" } ],
                          "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "X" } ] } ] } ] })",
                      "condition on unknown parameter 'X'"},
        BadController{
            R"({ "parameters": [ { "name": "T", "type": "trigger" } ], "layers": [ { "states": [ { "name": "A" } ],
                          "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "T", "mode": "greater" } ] } ] } ] })",
            "condition mode does not fit parameter 'T'"},
        BadController{R"({ "parameters": [ { "name": "P", "type": "colour" } ], "layers": [] })",
                      "parameter 'P' has an unknown type"}));
