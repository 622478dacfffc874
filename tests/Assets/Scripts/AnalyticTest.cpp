// Analytics over the shipped scene: the start statistics, one progression event per game status, design
// events that leave the game's own subscriptions alone, and one Classic game from its start to its loss.
#include "Assets/Scripts/Analytic.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/Services.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <string>
#include <vector>

using namespace Tessel::Scripts;
using engine::Analytics;

namespace
{
// Turns an event into one comparable line: status or "design", then the names, then the score if
// there is one. A Complete event named HighScore with score 340 gives "Complete HighScore 340".
std::string Line(const Analytics::Event& e)
{
    std::string s = e.kind == "progression" ? Analytics::ToString(e.status) : "design";
    for (const auto& name : e.names)
        s += " " + name;
    // Tests whether a score is present, not its value, so a score of 0 is still printed, as in
    // "Complete GameCount 0".
    if (e.score) s += " " + std::to_string(*e.score);
    return s;
}

// The newest event is last, which is why the tests look at back() or count from the end.
std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    for (const auto& e : engine::Services::analytics().Recent())
        lines.push_back(Line(e));
    return lines;
}

class AnalyticTest : public LevelFixture
{
};

TEST_F(AnalyticTest, TheStartSendsFourLifetimeStatistics)
{
    // The fixture's scene has started already, on a fresh store.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Complete GameCount 0", "Complete HighScore 0",
                                                 "Complete ThreeDScore 0", "Complete Combo 0"}));
    engine::PlayerPrefs::SetInt("GameCount", 12);
    engine::PlayerPrefs::SetInt("HighScore", 340);
    engine::PlayerPrefs::SetInt("ThreeDScore", 90);
    engine::PlayerPrefs::SetInt("Combo", 4);
    Analytic::SendStartStatistics();
    const auto lines = Lines();
    // The four events from the scene's start are still in the list, so only the last four belong
    // to the call above.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Complete GameCount 12", "Complete HighScore 340",
                                        "Complete ThreeDScore 90", "Complete Combo 4"}));
}

TEST_F(AnalyticTest, EveryStatusAssignmentSendsItsEventAndASecondStartDoesNotDoubleThem)
{
    // A second component starting, as after a scene rebuild.
    objects.managers.root->AddComponent<Analytic>();
    // Lets the added component start, so that any second subscription it made would show up below
    // as two events for one status.
    Frames(1);
    const struct
    {
        EGameState state;
        const char* line; // nullptr: nothing sent
    } cases[] = {
        {EGameState::PrepareGame, "Start Game Prepare"},
        {EGameState::Tutorial, "Start Game Tutorial"},
        {EGameState::Pause, "Start Game Pause"},
        {EGameState::Playing, "Start Game Playing"},
        {EGameState::PreFailed, "Fail Game PreFailed"},
        {EGameState::Win, "Complete Game Win"},
        {EGameState::PreWin, nullptr},
        {EGameState::Loaded, nullptr},
        {EGameState::Failed, "Fail Game Failed"},
        {EGameState::WinWaiting, "Start Game WinWaiting"},
        {EGameState::Paused, "Start Game Paused"},
    };
    // The count before and after each assignment shows a doubled event as 2 and an unwanted one as
    // 1 where 0 is expected.
    for (const auto& c : cases)
    {
        const int before = engine::Services::analytics().sent();
        EventManager::SetGameStatus(c.state);
        const int sent = engine::Services::analytics().sent() - before;
        EXPECT_EQ(sent, c.line ? 1 : 0) << Enums::ToString(c.state);
        // With nothing sent, back() would be the line of an earlier status, so it is read only
        // when exactly one event went out.
        if (c.line && sent == 1)
        {
            EXPECT_EQ(Lines().back(), c.line);
        }
    }
    // The same status again still counts.
    const int before = engine::Services::analytics().sent();
    EventManager::SetGameStatus(EGameState::Playing);
    EXPECT_EQ(engine::Services::analytics().sent() - before, 1);
    // A state without an event gives an empty result, which is how a caller knows to send nothing.
    EXPECT_FALSE(Analytic::ProgressionFor(static_cast<EGameState>(11)));
}

TEST_F(AnalyticTest, DesignEventsListenInTheGamesOwnPayloadForms)
{
    int heard = 0;
    using LevelPtr = std::shared_ptr<LevelsData::Level>;
    // Events are looked up by id and payload type together, so this must name the same type as the
    // game does: a shared pointer for LevelLoaded, nothing for RestartLevel, a Shape pointer for
    // LineDestroyed.
    auto& loaded = EventManager::GetEvent<const LevelPtr&>(Enums::EGameEvent::LevelLoaded);
    loaded.Subscribe(Callback<const LevelPtr&>(this, "probe", [&](const LevelPtr&) { ++heard; }));
    Analytic::SubscribeToGameEvents();
    // The game's subscriber is still there, next to the analytics one.
    EventManager::GetEvent<const LevelPtr&>(Enums::EGameEvent::LevelLoaded).Invoke(nullptr);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Lines().back(), "design LevelLoaded:0");
    EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel).Invoke();
    EXPECT_EQ(Lines().back(), "design RestartLevel:0");
    // The payload is null here as it was for LevelLoaded, so the analytics listener has to build
    // its event from the id alone.
    EventManager::GetEvent<Gameplay::Shape*>(Enums::EGameEvent::LineDestroyed).Invoke(nullptr);
    EXPECT_EQ(Lines().back(), "design LineDestroyed:0");
    // The probe is named by its owner and "probe"; the function can be left empty. It must go
    // before the test returns, because its lambda refers to the local counter.
    loaded.Unsubscribe(Callback<const LevelPtr&>(this, "probe", {}));
}

TEST_F(AnalyticTest, OneClassicGameFromItsStartToItsLoss)
{
    // The start has already sent its statistics, so this count marks where the game's own events
    // begin.
    const int before = engine::Services::analytics().sent();
    OpenClassic();
    TrayOfSquares();
    FillAllButDiagonal();
    Placed(120);
    // Six seconds at 60 frames a second.
    Frames(6 * 60); // the offer to continue counts down first
    ASSERT_EQ(EventManager::GameStatus(), EGameState::Failed);
    const auto all = Lines();
    // Takes as many lines from the end as were sent since the count above, five in a correct run.
    const std::vector<std::string> lines(all.end() - (engine::Services::analytics().sent() - before),
                                         all.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"design LevelLoaded:0", "Start Game Prepare", "Start Game Playing",
                                        "Fail Game PreFailed", "Fail Game Failed"}));
}
} // namespace
