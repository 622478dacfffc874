/*
 * Pins down how events keep and call their handlers, and how the game status is announced. A
 * handler is identified by its target together with its operation, so a callback built afresh can
 * remove one registered earlier. Each event id holds one entry in a single payload form, created
 * on first request. The registry and the status are shared by the whole process, so the fixture
 * resets them around each test. The last test needs no fixture, as it checks only enum numbers and
 * a name.
 */
#include "Scripts/System/EventManager.h"
#include "Scripts/Enums/EGameMode.h"
#include "engine/core/GlobalState.h"
#include <gtest/gtest.h>
#include <vector>

using namespace Tessel::Scripts::System;
using Tessel::Scripts::Enums::EGameEvent;
using Tessel::Scripts::Enums::EGameMode;
using Tessel::Scripts::Enums::EGameState;

namespace
{
// Each handler leaves its own mark in the one list, such as -7 from OnOther against 7 from
// OnPlaced, so the list shows both which handler ran and in what order.
struct Listener
{
    std::vector<int> got;
    void OnPlaced(int v) { got.push_back(v); }
    void OnOther(int v) { got.push_back(-v); }
    void OnState(EGameState s) { got.push_back(static_cast<int>(s)); }
    void OnRestart() { got.push_back(1000); }
};

class EventManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::GlobalState::ResetAll(); }
    // Subscriptions point at locals of the test body, so they must not live on into the next test.
    void TearDown() override { engine::GlobalState::ResetAll(); }
};
} // namespace

TEST_F(EventManagerTest, CallbacksBuiltTwiceCompareEqualAndUnsubscribeOneRegistrationAtATime)
{
    Listener a, b;
    auto& placed = EventManager::GetEvent<int>(EGameEvent::ShapePlaced);
    placed.Subscribe({&a, &Listener::OnPlaced});
    placed.Subscribe({&a, &Listener::OnPlaced});
    placed.Subscribe({&b, &Listener::OnPlaced});
    // Registering the same callback twice is not merged: a hears 7 twice, and each later
    // Unsubscribe takes away one of the two.
    placed.Invoke(7);
    EXPECT_EQ(a.got, (std::vector<int>{7, 7}));

    placed.Unsubscribe({&a, &Listener::OnOther}); // another operation: not registered
    placed.Unsubscribe({&a, &Listener::OnPlaced});
    placed.Invoke(8);
    EXPECT_EQ(a.got, (std::vector<int>{7, 7, 8}));
    placed.Unsubscribe({&a, &Listener::OnPlaced});
    placed.Unsubscribe({&a, &Listener::OnPlaced}); // none left: nothing happens
    placed.Invoke(9);
    EXPECT_EQ(a.got, (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(b.got, (std::vector<int>{7, 8, 9}));
}

TEST_F(EventManagerTest, ARunningRaiseKeepsTheListItStartedWith)
{
    Listener late;
    std::vector<int> order;
    auto& ev = EventManager::GetEvent<int>(EGameEvent::ShapePlaced);
    int token = 0;
    ev.Subscribe({&token, "subscribe-late",
                  [&](int v)
                  {
                      order.push_back(v);
                      ev.Subscribe({&late, &Listener::OnPlaced});
                      // Removal matches on the address of token and the name, so the function can
                      // be left null.
                      ev.Unsubscribe({&token, "subscribe-late", nullptr});
                  }});
    ev.Subscribe({&order, "second", [&](int v) { order.push_back(v * 10); }});
    ev.Invoke(1);
    EXPECT_EQ(order, (std::vector<int>{1, 10}))
        << "the handler removed mid-raise still saw the raise, the rest too";
    EXPECT_TRUE(late.got.empty()) << "a handler added mid-raise waits for the next raise";
    // The first handler is gone and late is now registered, so late gets 2 but never saw 1.
    ev.Invoke(2);
    EXPECT_EQ(late.got, (std::vector<int>{2}));
}

TEST_F(EventManagerTest, AnotherPayloadFormReplacesTheEntry)
{
    Listener a;
    // This subscription is made in the int form; asking for the same id without a payload drops
    // it, which is why the count below is 0 and the registry still has one entry.
    EventManager::GetEvent<int>(EGameEvent::RestartLevel).Subscribe({&a, &Listener::OnPlaced});
    auto& plain = EventManager::GetEvent(EGameEvent::RestartLevel);
    EXPECT_EQ(plain.SubscriberCount(), 0u);
    plain.Invoke();
    EXPECT_EQ(&plain, &EventManager::GetEvent(EGameEvent::RestartLevel)) << "same form: same event";
    EXPECT_EQ(EventManager::GetSubscribedEvents().size(), 1u);
    EventManager::GetEvent(EGameEvent::LineDestroyed).Invoke(); // nobody listens: created, nothing else
    EXPECT_EQ(EventManager::GetSubscribedEvents().size(), 2u);
}

TEST_F(EventManagerTest, EveryStatusAssignmentNotifiesEvenWithoutChange)
{
    Listener a;
    EXPECT_EQ(EventManager::GameStatus(), EGameState::PrepareGame);
    EventManager::OnGameStateChanged.Add({&a, &Listener::OnState});
    EventManager::SetGameStatus(EGameState::Playing);
    EventManager::SetGameStatus(EGameState::Playing);
    // Playing has the value 3, and the second, unchanged assignment is reported as well.
    EXPECT_EQ(a.got, (std::vector<int>{3, 3}));
}

// Inserting or reordering enumerators shifts the numbers after them. A mode stored as 2 would then
// no longer read back as Timed.
TEST(EnumValues, AreStableBecauseSavedGamesStoreThem)
{
    EXPECT_EQ(static_cast<int>(EGameMode::Timed), 2);
    EXPECT_EQ(static_cast<int>(EGameState::WinWaiting), 9);
    EXPECT_EQ(static_cast<int>(EGameEvent::TimerExpired), 13);
    EXPECT_EQ(ToString(EGameMode::Adventure), "Adventure");
}
