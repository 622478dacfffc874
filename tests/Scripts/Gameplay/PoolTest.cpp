/*
 * Checks how pooled copies are requested, given back and reused. A request by template looks up a
 * pool in the static registry under the template's name, making one below FXPool if needed; with
 * pooling on, a return deactivates the copy and queues it in the pool that bears the copy's name.
 * Each test first calls MakeGameManager, whose second argument turns pooling on or off, and
 * several then count the copies built to tell reuse from creation.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/Pool/AutoReturnToPool.h"
#include "Scripts/Gameplay/Pool/InitialAmountPool.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"

using engine::GameObject;
using Tessel::Scripts::Gameplay::Pool::AutoReturnToPool;
using Tessel::Scripts::Gameplay::Pool::InitialAmountPool;
using Tessel::Scripts::Gameplay::Pool::PoolObject;

namespace
{
class PoolTest : public BoardFixture
{
protected:
    // Counts the sparks built; coins are not counted.
    int built = 0;
    // Builds its object as "spark", unlike the template's name "Spark", so a test can see that the
    // pool renames the copy.
    engine::Prefab spark{"Spark", [this](GameObject* parent)
                         {
                             ++built;
                             return GameObject::Create("spark", parent);
                         }};
    engine::Prefab coin{"Coin", [](GameObject* parent)
                        {
                            GameObject* go = GameObject::Create("coin", parent);
                            go->AddComponent<AutoReturnToPool>()->timeToReturn = 1;
                            return go;
                        }};
    GameObject* fxPool = nullptr;

    void SetUp() override
    {
        BoardFixture::SetUp();
        // The registry is static and outlives a test, so pools left by an earlier one are dropped
        // before anything is requested.
        PoolObject::pools.clear();
        fxPool = GameObject::Create("FXPool");
    }
    void TearDown() override
    {
        PoolObject::pools.clear();
        BoardFixture::TearDown();
    }
    PoolObject* PoolOf(const std::string& name)
    {
        // Asks with count first, because operator[] would add an entry for an unknown name, and
        // the tests check the registry's size.
        return PoolObject::pools.count(name) ? PoolObject::pools[name].Get() : nullptr;
    }
};
} // namespace

TEST_F(PoolTest, WithPoolingOnReturnedCopiesAreHandedOutAgain)
{
    MakeGameManager(false, true);
    GameObject* a = PoolObject::GetObject(spark);
    GameObject* b = PoolObject::GetObject(spark);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Spark") << "copies bear the template's name";
    PoolObject* pool = PoolOf("Spark");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->parent(), fxPool);
    EXPECT_EQ(a->parent(), pool->gameObject());

    PoolObject::Return(a);
    PoolObject::Return(b);
    PoolObject::Return(b); // twice: still one entry
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->pool.size(), 2u);
    GameObject* c = PoolObject::GetObject(spark);
    GameObject* d = PoolObject::GetObject(spark, {1, 2, 0});
    EXPECT_EQ(built, 2) << "no new copies";
    EXPECT_EQ((std::set<GameObject*>{c, d}), (std::set<GameObject*>{a, b}));
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(d->transform()->position(), engine::Vector3(1, 2, 0));
}

TEST_F(PoolTest, WithPoolingOffEveryRequestCreatesAndEveryReturnDestroys)
{
    MakeGameManager(false, false);
    // A weak reference, so the test can ask after the frame whether the copy was destroyed without
    // touching a dead object.
    engine::WeakRef<GameObject> a(PoolObject::GetObject(spark));
    GameObject* b = PoolObject::GetObject(spark);
    EXPECT_EQ(built, 2);
    PoolObject::Return(a);
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(PoolOf("Spark")->pool.empty());
    PoolObject::GetObject(spark);
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(PoolTest, ARenamedCopyFindsNoPool)
{
    MakeGameManager(false, true);
    GameObject* a = PoolObject::GetObject(spark);
    // The return finds its pool by the copy's name, so the renamed copy is only deactivated and
    // the next request has to build a second one.
    a->SetName("renamed");
    PoolObject::Return(a);
    EXPECT_FALSE(a->activeSelf()) << "left inactive";
    EXPECT_TRUE(PoolOf("Spark")->pool.empty());
    PoolObject::GetObject(spark);
    EXPECT_EQ(built, 2);
}

TEST_F(PoolTest, NameLookupFindsRegisteredPoolsOrLogsTheError)
{
    MakeGameManager(false, true);
    PoolObject::GetObject(spark);
    EXPECT_NE(PoolObject::GetObject(std::string_view("Spark")), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(PoolObject::GetObject(std::string_view("Nothing")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pool with name Nothing not found"));
}

TEST_F(PoolTest, AutoReturnBringsTheCopyBackAfterItsTime)
{
    MakeGameManager(false, true);
    GameObject* a = PoolObject::GetObject(coin);
    Frames(45, 0.02f); // 0.9 s
    EXPECT_TRUE(a->activeSelf());
    // 0.9 s plus 10 x 0.02 s makes 1.1 s, past the coin's 1 s.
    Frames(10, 0.02f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(PoolOf("Coin")->pool.size(), 1u);
    EXPECT_EQ(PoolObject::GetObject(coin), a);
}

TEST_F(PoolTest, DestroyingAnyPoolEmptiesTheRegistry)
{
    MakeGameManager(false, true);
    PoolObject::GetObject(spark);
    PoolObject::GetObject(coin);
    ASSERT_EQ(PoolObject::pools.size(), 2u);
    // Destroying the Coin pool drops the Spark entry as well, though the Spark pool's object lives
    // on; the next request therefore finds no pool and makes a second one beside it.
    engine::Object::DestroyImmediate(PoolOf("Coin")->gameObject());
    EXPECT_TRUE(PoolObject::pools.empty());
    PoolObject::GetObject(spark);
    PoolObject* fresh = PoolOf("Spark");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->parent(), fxPool);
    EXPECT_EQ(fxPool->childCount(), 2) << "the old Spark pool and the fresh one";
}

TEST_F(PoolTest, AnInitialAmountPoolMakesItsCopiesInAdvance)
{
    MakeGameManager(false, true);
    InitialAmountPool* pool = nullptr;
    {
        // Template and capacity are set inside the scope, after AddComponent, and the copies are
        // expected once it closes. The pool registers under the template's name "Spark", not its
        // own object's name "Sparks".
        engine::ConstructionScope scope;
        pool = GameObject::Create("Sparks", fxPool)->AddComponent<InitialAmountPool>();
        pool->template_ = &spark;
        pool->initialCapacity = 3;
    }
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->pool.size(), 3u);
    EXPECT_EQ(PoolOf("Spark"), pool);
    GameObject* a = PoolObject::GetObject(spark);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(built, 3);
}

TEST_F(PoolTest, AnInitialAmountPoolOfSelfReturningCopiesQueuesEachOnce)
{
    // Deactivating a fresh copy already returns it (AutoReturnToPool); the advance step must not queue it
    // again.
    MakeGameManager(false, true);
    {
        engine::ConstructionScope scope;
        auto* pool = GameObject::Create("Coins", fxPool)->AddComponent<InitialAmountPool>();
        pool->template_ = &coin;
        pool->initialCapacity = 2;
    }
    ASSERT_NE(PoolOf("Coin"), nullptr);
    EXPECT_EQ(PoolOf("Coin")->pool.size(), 2u);
    std::set<GameObject*> out;
    // Two requests use up the queue and the third has to build a copy.
    for (int i = 0; i < 3; ++i)
        out.insert(PoolObject::GetObject(coin));
    EXPECT_EQ(out.size(), 3u) << "three requests, three different copies";
}

TEST_F(PoolTest, ACopyStillInUseIsNeverHandedOutAgain)
{
    MakeGameManager(false, true);
    GameObject* a = PoolObject::GetObject(spark);
    PoolObject::Return(a);
    a->SetActive(true); // its old user brought it back without asking the pool
    // The queue still holds a, but it is active again, so the request has to pass it over and
    // build a second copy.
    GameObject* b = PoolObject::GetObject(spark);
    EXPECT_NE(b, a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(built, 2);
}
