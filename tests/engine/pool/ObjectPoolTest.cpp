/*
 * Checks the pool by recording the actions it calls and comparing that record with its counts.
 * Recorder supplies the create, get, release and destroy actions and owns the widgets, which lets
 * most tests cover reuse order, the size limit, double release and clearing without a scene. The
 * last test pools weak references to scene objects, which can be destroyed while idle or while
 * taken, and expects the pool to drop them.
 */
#include "engine/pool/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/core/EngineFixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::ObjectPool;

namespace
{
struct Widget
{
    int id = 0;
    bool active = false;
};

// Records every action so tests can check which ran, in which order.
struct Recorder
{
    // Owns the widgets for the whole test. Their addresses stay the same when the vector grows,
    // and the destroy action only writes to the record, so a widget can still be read after the
    // pool has given it up.
    std::vector<std::unique_ptr<Widget>> made;
    std::vector<std::string> calls;

    // The actions capture this, so the Recorder must outlive the pool and stay where it is; the
    // tests declare it first for that reason.
    ObjectPool<Widget*> MakePool(int capacity, int maxSize, bool check = true)
    {
        return ObjectPool<Widget*>(
            [this]
            {
                made.push_back(std::make_unique<Widget>());
                // Taken after the push, so ids start at 1 and follow the order of creation.
                made.back()->id = static_cast<int>(made.size());
                calls.push_back("create " + std::to_string(made.back()->id));
                return made.back().get();
            },
            [this](Widget*& w)
            {
                w->active = true;
                calls.push_back("get " + std::to_string(w->id));
            },
            [this](Widget*& w)
            {
                w->active = false;
                calls.push_back("release " + std::to_string(w->id));
            },
            [this](Widget*& w) { calls.push_back("destroy " + std::to_string(w->id)); }, check, capacity,
            maxSize);
    }
};
} // namespace

TEST(ObjectPool, ReservesDefaultCapacityAndCreatesOnlyWhenEmpty)
{
    Recorder r;
    auto pool = r.MakePool(10, 100);
    // At least 10, since reserving storage may give more than was asked for. No widget is made in
    // advance, so the total is still 0.
    EXPECT_GE(pool.Capacity(), 10u);
    EXPECT_EQ(pool.CountAll(), 0);

    Widget* a = pool.Get();
    Widget* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->active);
    EXPECT_EQ(pool.CountActive(), 2);
    EXPECT_EQ(pool.CountInactive(), 0);

    pool.Release(a);
    pool.Release(b);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.CountInactive(), 2);

    // Reuse: the last released comes back first, and no new copy is made.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(r.made.size(), 2u);
    EXPECT_EQ(pool.CountAll(), 2);
    const std::vector<std::string> expected{"create 1",  "get 1",     "create 2", "get 2",
                                            "release 1", "release 2", "get 2",    "get 1"};
    EXPECT_EQ(r.calls, expected);
}

TEST(ObjectPool, ReleasesBeyondMaxSizeGoToTheDestroyAction)
{
    Recorder r;
    auto pool = r.MakePool(1, 2);
    // A braced list is evaluated from left to right, so these are widgets 1, 2 and 3 in that
    // order.
    std::vector<Widget*> out{pool.Get(), pool.Get(), pool.Get()};
    for (Widget* w : out)
        pool.Release(w);

    // With a maximum of 2, releasing widgets 1 and 2 fills the pool and widget 3 is destroyed. A
    // destroyed element leaves the total too, which drops from 3 to 2.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(r.calls.back(), "destroy 3");
    // The release action runs before the pool decides; the destroyed one was still deactivated.
    EXPECT_FALSE(out[2]->active);
}

TEST(ObjectPool, DoubleReleaseIsAnErrorAndChangesNothing)
{
    Recorder r;
    auto pool = r.MakePool(10, 100);
    Widget* a = pool.Get();
    pool.Release(a);
    const auto callsBefore = r.calls.size();

    engine::LogCapture log;
    pool.Release(a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to release an object that has already been released to the pool."));
    EXPECT_EQ(pool.CountInactive(), 1);
    // The refused release must return before its action runs, or the record would have grown by
    // one.
    EXPECT_EQ(r.calls.size(), callsBefore);
    // Only one copy of `a` was kept: the second take makes a new one.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a);
    EXPECT_EQ(r.made.size(), 2u);
}

TEST(ObjectPool, WithoutCollectionCheckADoubleReleaseIsNotReported)
{
    Recorder r;
    auto pool = r.MakePool(10, 100, false);
    Widget* a = pool.Get();
    engine::LogCapture log;
    pool.Release(a);
    pool.Release(a);
    EXPECT_TRUE(log.Lines().empty());
    // Both releases were kept, so the same widget now counts as two idle elements. With the check
    // off, the caller has to release only once per take.
    EXPECT_EQ(pool.CountInactive(), 2);
}

TEST(ObjectPool, ClearDestroysIdleElementsAndKeepsThoseOut)
{
    Recorder r;
    auto pool = r.MakePool(10, 100);
    Widget* a = pool.Get();
    Widget* b = pool.Get();
    pool.Release(a);
    pool.Clear();
    EXPECT_EQ(r.calls.back(), "destroy 1");
    EXPECT_EQ(pool.CountInactive(), 0);
    // Clearing takes widget 1 out of the total, not just out of the idle ones, so only b is left
    // to count. It can still be released as usual afterwards.
    EXPECT_EQ(pool.CountActive(), 1);
    pool.Release(b);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 0);
}

// Pooled scene objects: the scene may destroy them while they wait in the pool (a scene change).
class ObjectPoolScene : public EngineFixture
{
};

TEST_F(ObjectPoolScene, WeakElementsDestroyedWhileIdleAreSkipped)
{
    int created = 0;
    // The pool holds weak references, so it does not keep the objects alive and can tell when the
    // scene has destroyed one.
    ObjectPool<engine::WeakRef<engine::GameObject>> pool(
        [&]
        {
            ++created;
            return engine::WeakRef<engine::GameObject>(engine::GameObject::Create("Frame"));
        },
        [](auto& go) { go->SetActive(true); }, [](auto& go) { go->SetActive(false); },
        [](auto& go) { engine::Object::Destroy(go.Get()); });

    engine::GameObject* first = pool.Get();
    engine::GameObject* second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    // Released last, so this is the one the next take would return; the pool must find it dead and
    // go on to the first.
    engine::Object::DestroyImmediate(second);

    engine::LogCapture log;
    EXPECT_EQ(pool.Get().Get(), first);
    // Two were created, and the dead one was dropped from the total when it was skipped.
    EXPECT_EQ(pool.CountAll(), 1);
    engine::WeakRef<engine::GameObject> third = pool.Get();
    // The idle list was empty again, so the take above had to create a third object.
    EXPECT_EQ(created, 3);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_TRUE(log.Lines().empty());

    // Destroyed while out: releasing it just forgets it.
    engine::Object::DestroyImmediate(third.Get());
    pool.Release(third);
    // The total was 2 with the first and third objects out. Releasing the dead one lowers it to 1
    // and leaves only the first.
    EXPECT_EQ(pool.CountAll(), 1);
}
