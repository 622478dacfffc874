// Resource amounts: their arithmetic, their store keys across restarts and kills, the notification, the
// registry's look-up and the delayed second read.
#include "Scripts/System/GameManager.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/Data/ResourceFixture.h"
#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using ResourceTest = ResourceFixture;
using Tessel::Scripts::System::Callback;

namespace
{
// Every amount a resource announced.
struct Listener
{
    // Kept in order, so a test can compare both the amounts and how often they were announced.
    std::vector<int> heard;
    void OnUpdate(int count) { heard.push_back(count); }
    // A callback is matched by its object and method, so one built afresh here can remove the one
    // added earlier.
    Callback<int> AsCallback() { return Callback<int>(this, &Listener::OnUpdate); }
};
} // namespace

TEST_F(ResourceTest, OperationsChangeMemoryAndStoreTogetherAndAnnounceEachChange)
{
    enum class Op
    {
        Add,
        Set,
        Consume
    };
    struct Case
    {
        const char* name;
        int start;
        Op op;
        int amount;
        // Whether the change is taken. It decides if an announcement is expected; the return value
        // is compared for Consume alone, since the switch below takes no result from Add or Set.
        bool succeeds;
        int after;
    };
    // Adding 5 to INT_MAX - 2 would pass the top by 3, so the sum stops at INT_MAX. Adding 0
    // changes nothing but is still announced. A negative amount is refused by all three
    // operations, so Consume(-5) cannot turn 10 into 15.
    const Case cases[] = {
        {"add", 10, Op::Add, 5, true, 15},
        {"add nothing", 10, Op::Add, 0, true, 10},
        {"add past the top stops there", INT_MAX - 2, Op::Add, 5, true, INT_MAX},
        {"set", 10, Op::Set, 3, true, 3},
        {"consume all", 10, Op::Consume, 10, true, 0},
        {"consume part", 10, Op::Consume, 4, true, 6},
        {"consume one too many", 9, Op::Consume, 10, false, 9},
        {"negative add", 10, Op::Add, -5, false, 10},
        {"negative set", 10, Op::Set, -1, false, 10},
        {"negative consume would raise", 10, Op::Consume, -5, false, 10},
    };
    BuildRegistry();
    ResourceObject& coins = Get("Coins");
    for (const Case& c : cases)
    {
        // Set before the listener and the log capture exist, so that neither sees the starting
        // amount.
        coins.Set(c.start);
        PlayerPrefs::Save();
        Listener listener;
        coins.OnResourceUpdate.Add(listener.AsCallback());
        LogCapture log;

        bool result = true;
        switch (c.op)
        {
        case Op::Add:
            coins.Add(c.amount);
            break;
        case Op::Set:
            coins.Set(c.amount);
            break;
        case Op::Consume:
            result = coins.Consume(c.amount);
            break;
        }
        coins.OnResourceUpdate.Remove(listener.AsCallback());

        if (c.op == Op::Consume)
        {
            EXPECT_EQ(result, c.succeeds) << c.name;
        }
        EXPECT_EQ(coins.GetValue(), c.after) << c.name;
        // The fallback of -1 is no valid amount, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.after) << c.name;
        EXPECT_EQ(listener.heard, c.succeeds ? std::vector<int>{c.after} : std::vector<int>{}) << c.name;
        EXPECT_EQ(log.Contains(LogLevel::Error, "refused"), c.amount < 0) << c.name;
        // A shortage and a refusal are logged differently: taking 10 from 9 is an Info line, a
        // negative amount an Error.
        const bool short_ = c.op == Op::Consume && !c.succeeds && c.amount >= 0;
        EXPECT_EQ(log.Contains(LogLevel::Info, "Not enough Coins"), short_) << c.name;
    }
}

TEST_F(ResourceTest, AFirstLaunchStartsFromEachResourcesDefault)
{
    BuildRegistry();
    EXPECT_EQ(Get("Coins").GetValue(), kStartCoins) << "the settings' starting coins";
    EXPECT_EQ(Get("TimedBestScore").GetValue(), 3) << "the asset's own default";
    // Checked after both reads, which must leave the key absent; the first change then stores the
    // whole amount, 7 + 5 = 12, not just the difference.
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << "reading writes nothing";

    Get("Coins").Add(5);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), kStartCoins + 5);
}

TEST_F(ResourceTest, StoredAmountsAreReadBackAndANegativeOneReadsAsTheDefault)
{
    // Stored before the registry is built, so its first read finds them.
    PlayerPrefs::SetInt("Coins", 120);
    PlayerPrefs::SetInt("Score", -40); // never written by the game
    LogCapture log;
    BuildRegistry();
    EXPECT_EQ(Get("Coins").GetValue(), 120);
    EXPECT_EQ(Get("Score").GetValue(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resource Score stored as -40"));
}

TEST_F(ResourceTest, AmountsSurviveARestart)
{
    BuildRegistry();
    Get("Coins").Add(30);
    Get("Coins").Consume(12);
    Get("Score").Set(450);
    Get("TimedBestScore").Set(90);

    Restart();
    // 7 + 30 - 12 = 25. The assets were unloaded, so this sum can come only from the store.
    EXPECT_EQ(Get("Coins").GetValue(), kStartCoins + 30 - 12);
    EXPECT_EQ(Get("Score").GetValue(), 450);
    EXPECT_EQ(Get("TimedBestScore").GetValue(), 90);
}

TEST_F(ResourceTest, EveryChangeIsOnDiskWhenItReturnsSoAKilledAppLosesNothing)
{
    BuildRegistry();
    Get("Coins").Set(20);
    // No connection may cross the fork: the child opens its own.
    PlayerPrefs::Close();
    // The child inherits a copy of the registry and its loaded amounts, so it needs to reopen just
    // the store.
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0)
    {
        PlayerPrefs::Open(root / "data");
        Get("Coins").Add(5);
        Get("Score").Set(300);
        Get("TimedBestScore").Add(11);
        // SIGKILL cannot be caught: no destructor, exit handler or late save runs, and what the
        // parent finds was written by the calls above.
        raise(SIGKILL);
        // Reached only if the signal did not end the child. It then exits normally and the
        // WIFSIGNALED check fails.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(root / "data"));
    // Read from the store, since the parent's own objects did not see the child's changes. Coins
    // are 20 + 5, and TimedBestScore is its default 3 + 11.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 25);
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 300);
    EXPECT_EQ(PlayerPrefs::GetInt("TimedBestScore"), 14);
}

TEST_F(ResourceTest, TheRegistryFindsResourcesByTheirExactName)
{
    BuildRegistry();
    EXPECT_EQ(manager->Resources().size(), 3u);
    EXPECT_EQ(manager->GetResource("Coins")->ResourceName(), "Coins");
    // Names are matched with their case, and a failed look-up gives null.
    EXPECT_EQ(manager->GetResource("coins"), nullptr);
    EXPECT_EQ(ResourceManager::Find("TimedBestScore"), manager->GetResource("TimedBestScore"));

    LogCapture log;
    // An unknown resource makes Consume return false and log an error; it does not throw.
    EXPECT_FALSE(manager->Consume("Gems", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource Gems not found"));
    Get("Coins").Set(10);
    EXPECT_TRUE(manager->Consume("Coins", 10));
    EXPECT_EQ(Get("Coins").GetValue(), 0);
}

TEST_F(ResourceTest, AnEmptiedRegistryFillsItselfOnTheNextLookUp)
{
    BuildRegistry();
    manager->SetResources({});
    // The look-up finds the list empty and loads it again, so the caller still gets its resource,
    // and the two others come back with it.
    EXPECT_NE(manager->GetResource("Score"), nullptr);
    EXPECT_EQ(manager->Resources().size(), 3u);
}

TEST_F(ResourceTest, OneSecondAfterLoadingTheStoreIsReadAgainAndAChangeAnnounced)
{
    BuildRegistry();
    ResourceObject& coins = Get("Coins");
    Listener listener;
    coins.OnResourceUpdate.Add(listener.AsCallback());
    // Written behind the resource's back (a tool, an older build's key).
    PlayerPrefs::SetInt("Coins", 40);

    // At 60 frames a second this is 0.5 s; the next 40 frames bring it to about 1.17 s, past the
    // second read.
    Frames(30);
    EXPECT_EQ(coins.GetValue(), kStartCoins) << "not yet";
    Frames(40);
    EXPECT_EQ(coins.GetValue(), 40);
    EXPECT_EQ(listener.heard, std::vector<int>{40});

    // Two more seconds, in which a repeated read would have had time to announce again.
    Frames(120);
    EXPECT_EQ(listener.heard.size(), 1u) << "read once, not every second";
    coins.OnResourceUpdate.Remove(listener.AsCallback());
}

TEST_F(ResourceTest, TheDelayedReadKeepsAChangeMadeBeforeIt)
{
    BuildRegistry();
    Get("Coins").Add(8);
    Frames(90);
    // Add has already stored 15, so the read at one second finds the same amount and does not
    // bring back the starting 7.
    EXPECT_EQ(Get("Coins").GetValue(), kStartCoins + 8);
}

TEST_F(ResourceTest, AListenerMayUnsubscribeWhileTheChangeIsAnnounced)
{
    BuildRegistry();
    ResourceObject& coins = Get("Coins");
    struct SelfRemoving
    {
        ResourceObject* resource;
        int calls = 0;
        void OnUpdate(int)
        {
            ++calls;
            // Removes itself from the list that is being walked for this very call.
            resource->OnResourceUpdate.Remove(Callback<int>(this, &SelfRemoving::OnUpdate));
        }
    } once{&coins};
    Listener after;
    coins.OnResourceUpdate.Add(Callback<int>(&once, &SelfRemoving::OnUpdate));
    coins.OnResourceUpdate.Add(after.AsCallback());
    coins.Add(1);
    coins.Add(1);
    EXPECT_EQ(once.calls, 1);
    // The listener behind the removed one hears both changes, 8 and 9. A removal that shifted the
    // list under the walk could have skipped it the first time.
    EXPECT_EQ(after.heard, (std::vector<int>{kStartCoins + 1, kStartCoins + 2}));
    coins.OnResourceUpdate.Remove(after.AsCallback());
}

TEST_F(ResourceTest, TheGameManagersScoreIsTheScoreResource)
{
    auto* game = engine::GameObject::Create("Game")->AddComponent<Tessel::Scripts::System::GameManager>();
    EXPECT_EQ(game->GetScore(), 0);
    game->SetScore(70); // no registry yet: nothing to keep it in
    // The fallback is to drop the score, not to write the key directly.
    EXPECT_FALSE(PlayerPrefs::HasKey("Score"));

    BuildRegistry();
    Listener listener;
    Get("Score").OnResourceUpdate.Add(listener.AsCallback());
    game->SetScore(70);
    EXPECT_EQ(Get("Score").GetValue(), 70);
    EXPECT_EQ(game->GetScore(), 70);
    EXPECT_EQ(listener.heard, std::vector<int>{70});
    Get("Score").OnResourceUpdate.Remove(listener.AsCallback());

    Restart();
    // The same GameManager lives through the restart, so it must look the score up in the new
    // registry and not hold on to the old resource.
    EXPECT_EQ(game->GetScore(), 70);
}
