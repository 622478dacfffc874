// Plays Adventure level 1 in the built `tessel`, headless, as a player would: from the main menu to the map,
// a tap on the level, pieces dragged onto the grid at positions read from the dump. A clearing player reaches
// the score goal, sees the won card and goes on to level 2 with Next; a careless player runs out of moves,
// pays coins to continue, runs out again and lets the offer's countdown end in the lost card. Each run
// replays the moves so far (the seed makes the game repeat exactly) and adds one deal.
#include "tests/app/ScriptedPlay.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using namespace ScriptedPlay;

constexpr int kGoal = 100;  // level 1's score goal
constexpr int kCoins = 100; // a new player's coins
constexpr int kPrice = 15;  // the continue's price

struct Seen : Screen
{
    nlohmann::json popups;  // the popup stack, top first
    nlohmann::json targets; // the target manager's targets
    nlohmann::json offer;   // the continue offer's state, when open
    int coins = -1;
    std::string levelButton; // the map's button of level 1
    std::string nextButton, continueButton;

    bool Shows(const std::string& name) const
    {
        for (const auto& p : popups)
            if (p["name"] == name && p["state"] != "closing") return true;
        return false;
    }
};

// The drop that clears the most lines, then the one that packs the bottom rows.
int Clearing(const Model& m, const Piece& p, int row, int column)
{
    int value = m.LinesAfter(p, row, column) * 1000;
    for (auto [br, bc] : Model::Cells(p, row, column))
        value += br * 10 + (bc == 0 || bc == kSide - 1);
    return value;
}

// The drop that clears nothing and leaves the most free cells around it, which splits the board up.
int Careless(const Model& m, const Piece& p, int row, int column)
{
    return m.OpenAround(p, row, column) - m.LinesAfter(p, row, column) * 1000;
}

class AdventurePlayEndToEnd : public ScriptedPlay::PlayFolderTest
{
protected:
    AdventurePlayEndToEnd() : PlayFolderTest("tessel_adventure_e2e_") {}

    Seen Run(const std::string& script)
    {
        fs::remove_all(P("data"));
        std::ofstream(P("script.txt"))
            // The tutorial done and today's daily bonus taken: the menu is free from the start.
            << "setpref tutorial int 1\nsetpref DailyBonusDay string 2026-03-10\n"
               "frames 30\nclick Canvas/MainMenu/Frame/Adventure\nwait 1\n"
            << script << "dump " << P("dump.json") << "\n";
        const std::string cmd = std::string("'") + TESSEL_BINARY_DIR "/app/tessel' --headless --seed 5 " +
                                "--now 2026-03-10T12:00:00 --size 270x480 --data '" + P("data") +
                                "' --script '" + P("script.txt") + "' >'" + P("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tessel failed";
        std::ifstream in(P("dump.json"));
        return Read(nlohmann::json::parse(in, nullptr, false));
    }

    // The map shown, and level 1 opened from it.
    Seen Open(const std::string& moves)
    {
        if (levelButton.empty())
        {
            levelButton = Run("").levelButton;
            EXPECT_FALSE(levelButton.empty()) << "the map shows no button for level 1";
        }
        return Run("click " + levelButton + "\nwait 2.5\n" + moves);
    }

    static Seen Read(const nlohmann::json& dump)
    {
        Seen seen;
        if (!dump.is_object()) return seen;
        // A level button of the map: its own name, or its caption, is the number 1.
        const std::regex levelOne(R"((^|[^0-9])1$)");
        for (const auto& o : dump["objects"])
        {
            const std::string path = o["path"];
            const auto has = [&](const char* c) { return Screen::Has(o, c); };
            const bool active = o["activeInHierarchy"].get<bool>();
            if (seen.Screen::Read(o))
            {
                if (has("LevelManager")) seen.targets = o["state"]["targets"];
            }
            else if (has("MenuManager"))
            {
                seen.popups = o["state"]["popupStack"];
                seen.coins = o["state"]["resources"]["Coins"];
            }
            else if (has("PreFailed"))
                seen.offer = o["state"];
            if (active && has("CustomButton") && seen.levelButton.empty() &&
                path.rfind("Canvas/Map/", 0) == 0 && std::regex_search(path, levelOne))
                seen.levelButton = path;
            if (active && has("CustomButton") && path.find("Win") != std::string::npos && path.size() > 5 &&
                path.compare(path.size() - 5, 5, "/Next") == 0)
                seen.nextButton = path;
            if (active && has("CustomButton") && path.find("PreFailed") != std::string::npos &&
                path.size() > 9 && path.compare(path.size() - 9, 9, "/Continue") == 0)
                seen.continueButton = path;
        }
        return seen;
    }

    // Deals until `done` says so or no drop is left; returns whether the last deal ran out of drops.
    template <class Done>
    bool Play(Model& model, std::string& moves, Seen& seen, bool clearing, Done done,
              const std::string& lostTail)
    {
        for (int deal = 0; deal < 25; ++deal)
        {
            SCOPED_TRACE("deal " + std::to_string(deal));
            if (seen.tray.size() != 3u)
            {
                ADD_FAILURE() << "a deal fills the three slots";
                return false;
            }
            const bool stuck = !DropTray(model, seen, clearing ? Clearing : Careless, done, moves);
            if (done(model) || stuck)
            {
                seen = Open(moves + lostTail);
                return stuck;
            }
            seen = Open(moves);
            EXPECT_EQ(seen.busy, model.busy) << "the grid is not what the drops and clears give";
            if (seen.busy != model.busy) return false;
            if (seen.level["gameStatus"] != "Playing") return true;
        }
        ADD_FAILURE() << "the game went on longer than expected";
        return false;
    }

    std::string levelButton;
};

TEST_F(AdventurePlayEndToEnd, LevelOnePlayedFromTheMapIsWonAndNextOpensLevelTwo)
{
    Seen seen = Open("");
    ASSERT_EQ(seen.level["gameStatus"], "Playing");
    ASSERT_EQ(seen.level["level"], "Levels/Level_1");
    ASSERT_EQ(seen.targets.size(), 1u);
    EXPECT_EQ(seen.targets[0]["kind"], "Targets/Score");
    EXPECT_EQ(seen.targets[0]["remaining"], kGoal);
    Model model;
    model.busy = seen.busy;
    std::string moves;
    Play(
        model, moves, seen, true, [](const Model& m) { return m.score >= kGoal; }, "wait 4\n");
    ASSERT_GE(model.score, kGoal);
    EXPECT_EQ(seen.level["gameStatus"], "Win");
    EXPECT_TRUE(seen.Shows("WinScore"));
    EXPECT_EQ(seen.targets[0]["remaining"], 0);
    EXPECT_EQ(seen.coins, kCoins + 2) << "the pre-win banner's reward";
    ASSERT_FALSE(seen.nextButton.empty());

    seen = Open(moves + "wait 4\nclick " + seen.nextButton + "\nwait 2.5\n");
    EXPECT_EQ(seen.level["level"], "Levels/Level_2");
    EXPECT_EQ(seen.level["currentLevel"], 2);
    EXPECT_EQ(seen.level["gameStatus"], "Playing");
    EXPECT_FALSE(seen.Shows("WinScore"));
}

TEST_F(AdventurePlayEndToEnd, ALostLevelOffersTheContinueForCoinsAndThenTheLostCard)
{
    Seen seen = Open("");
    ASSERT_EQ(seen.level["gameStatus"], "Playing");
    Model model;
    model.busy = seen.busy;
    std::string moves;
    const auto never = [](const Model&) { return false; };
    ASSERT_TRUE(Play(model, moves, seen, false, never, "wait 2\n"))
        << "the careless player runs out of moves";
    ASSERT_TRUE(seen.Shows("PreFailed"));
    EXPECT_EQ(seen.busy, model.busy) << "the cells filled at the loss are emptied again under the offer";
    EXPECT_EQ(seen.offer["price"], kPrice);
    ASSERT_FALSE(seen.continueButton.empty());

    moves += "wait 2\nclick " + seen.continueButton + "\nwait 1.5\n";
    seen = Open(moves);
    EXPECT_EQ(seen.level["gameStatus"], "Playing");
    EXPECT_EQ(seen.coins, kCoins - kPrice);
    EXPECT_FALSE(seen.Shows("PreFailed"));
    EXPECT_EQ(seen.busy, model.busy) << "the filled-up cells are emptied again";

    ASSERT_TRUE(Play(model, moves, seen, false, never, "wait 9\n")) << "and runs out once more";
    EXPECT_FALSE(seen.Shows("PreFailed")) << "the offer's countdown is over";
    EXPECT_TRUE(seen.Shows("FailedScore")) << "the lost card of a score level";
    EXPECT_EQ(seen.level["gameStatus"], "Failed");
    EXPECT_EQ(seen.coins, kCoins - kPrice);
}
} // namespace
