/*
 * Checks how coroutines started on a component wait, resume, nest and end as frames go by. Small
 * coroutines write the step they have reached, often with the frame number, into a log passed by
 * reference; a test starts one on the fixture's host, runs frames and compares the log. Starting
 * runs the body at once up to its first wait, so entries can appear before a frame has run. The
 * last test covers delayed calls, which can be tied to a host in the same way.
 */
#include "engine/routine/Routine.h"
#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/DelayedCall.h"
#include "engine/routine/RoutineRunner.h"
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Gives the routines a component to run on and adds no behaviour of its own.
class Host : public Component
{
};

class RoutineTest : public EngineFixture
{
protected:
    Host* host = nullptr;
    // The coroutines hold a reference to this across their waits, so it has to outlive them; as a
    // fixture member it lasts for the whole test body.
    std::vector<std::string> log;
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The frame number (from 0) at which each step ran.
    std::string Mark(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }
};

Routine Seconds(RoutineTest* t, std::vector<std::string>& log, float s)
{
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{s};
    log.push_back("after@" + std::to_string(Time::frameCount()));
}

// Writes one entry per frame, n in all, then "done". Inside a test the plain name Frames means the
// fixture's method that runs frames, so tests call this one as ::Frames.
Routine Frames(std::vector<std::string>& log, int n)
{
    for (int i = 0; i < n; ++i)
    {
        log.push_back("f@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    log.push_back("done@" + std::to_string(Time::frameCount()));
}

// The flag is a reference as well: the caller changes its own variable between frames and the wait
// sees it, so that variable must live until the routine ends.
Routine Until(std::vector<std::string>& log, const bool& flag)
{
    co_await WaitUntil{[&] { return flag; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
}

Routine Fixed(std::vector<std::string>& log)
{
    co_await WaitForFixedUpdate{};
    log.push_back(std::string("fixed:") + (Time::inFixedTimeStep() ? "in" : "out"));
}

Routine Child(std::vector<std::string>& log)
{
    log.push_back("child-start");
    co_await WaitForSeconds{0.1f};
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log)
{
    log.push_back("parent-start");
    // Starts the child within this same step, and goes on once the child has ended.
    co_await Child(log);
    log.push_back("parent-after-child");
}

Routine Immediate(std::vector<std::string>& log)
{
    log.push_back("imm");
    // With no wait in the body, this is what makes the function a coroutine.
    co_return;
}

Routine ParentOfImmediate(std::vector<std::string>& log)
{
    co_await Immediate(log);
    log.push_back("same-frame@" + std::to_string(Time::frameCount()));
}
} // namespace

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheDelay)
{
    // 0.1 s at 60 fps: six frames after the start frame.
    host->StartCoroutine(Seconds(this, log, 0.1f));
    // Frames 0 to 4 add up to 5/60 s, about 0.083 s. Frame 5 brings the total to 0.1 s, hence
    // after@5.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "after@5"}));
}

TEST_F(RoutineTest, NextFrameAdvancesOneFrameAtATime)
{
    host->StartCoroutine(::Frames(log, 3));
    // The start itself wrote f@0, and frame 0, in which the routine started, does not resume it.
    // It takes four frames, 0 to 3, to reach done@3.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"f@0", "f@1", "f@2", "done@3"}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines)
{
    bool flag = false;
    host->StartCoroutine(Until(log, flag));
    Frames(3);
    EXPECT_TRUE(log.empty());
    // Frames 0 to 2 have gone by, so the change is seen in the next one, number 3.
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until@3"}));

    log.clear();
    auto handle = host->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    // Ten frames make 0.167 s, enough for the child's 0.1 s.
    Frames(10);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
    EXPECT_FALSE(handle.IsRunning());

    log.clear();
    host->StartCoroutine(ParentOfImmediate(log));
    EXPECT_EQ(log.size(), 2u) << "a child that ends at once does not cost a frame";
}

TEST_F(RoutineTest, FixedWaitResumesInsideTheNextFixedStep)
{
    host->StartCoroutine(Fixed(log));
    Frames(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:in"}));
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed)
{
    auto a = host->StartCoroutine(::Frames(log, 100));
    // Ends the routine on the spot, without waiting for a frame. The single entry counted below is
    // the one its start wrote.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(log.size(), 1u) << "reactivation does not revive it";

    auto b = host->StartCoroutine(::Frames(log, 100));
    // The destruction waits for the end of the frame, so one frame has to run before the routine
    // is expected to be gone.
    Object::Destroy(host->gameObject());
    Frames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(RoutineRunner::RunningCount(), 0);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedAndStopAllStopsEverything)
{
    auto a = host->StartCoroutine(::Frames(log, 100));
    auto b = host->StartCoroutine(::Frames(log, 100));
    host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllCoroutines();
    EXPECT_FALSE(b.IsRunning());

    host->gameObject()->SetActive(false);
    // A refused start still returns a handle, one that reports nothing running.
    auto c = host->StartCoroutine(::Frames(log, 1));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, DelayedCallsRunInDueOrderAndDieWithTheirTarget)
{
    std::vector<int> order;
    DelayedCall::Run(0.2f, [&] { order.push_back(2); });
    DelayedCall::Run(0.1f, [&] { order.push_back(1); });
    // Three calls must not run, each dropped by another means: 99 by its number, 98 by its target,
    // and 97 by the destruction of the object it is tied to.
    const int killed = DelayedCall::Run(0.15f, [&] { order.push_back(99); });
    DelayedCall::Kill(killed);
    DelayedCall::Run(
        0.1f, [&] { order.push_back(98); }, host);
    DelayedCall::Kill(host);
    DelayedCall::Run(
        0.1f, [&] { order.push_back(97); }, host->gameObject());
    Object::Destroy(host->gameObject());
    // 0.083 s, before the earliest due time. The 20 frames after it bring the total to 0.417 s,
    // past both calls that are left; 1 runs before 2 although 2 was registered first.
    Frames(5);
    EXPECT_TRUE(order.empty());
    Frames(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
