// Plays a whole Classic game in the built `tessel`, headless, the way a player would: the tutorial marked
// done by script, tray pieces dragged onto the grid with down/move/up at positions read from the dump, until
// no piece fits. Each run replays the moves so far (the seed makes the game repeat exactly) and adds one
// deal's three drops; its dump shows the next deal. After every run the board, the score and the combo and
// miss counters must be what the rules give for the moves made.
#include "tests/app/ScriptedPlay.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using namespace ScriptedPlay;

struct Seen : Screen
{
    bool failedShown = false;
    nlohmann::json failed; // the lost game's card
};

// A careless player: any drop that clears a line (the most lines first), else the drop that leaves the most
// free cells around it, which splits the board up so the game is soon lost.
int Careless(const Model& m, const Piece& p, int row, int column)
{
    return m.LinesAfter(p, row, column) * 1000 + m.OpenAround(p, row, column);
}

class ClassicPlayEndToEnd : public ScriptedPlay::PlayFolderTest
{
protected:
    ClassicPlayEndToEnd() : PlayFolderTest("tessel_play_e2e_") {}

    // A fresh game (a new preferences folder) driven by `moves`, ending with a dump.
    Seen Run(const std::string& moves, const std::string& tail = "")
    {
        fs::remove_all(P("data"));
        std::ofstream(P("script.txt")) << "setpref tutorial int 1\nsetpref DailyBonusDay string 2026-03-10\n"
                                          "frames 30\nclick Canvas/MainMenu/Frame/Classic\n"
                                          "wait 1\n"
                                       << moves << tail << "dump " << P("dump.json") << "\n";
        const std::string cmd = std::string("'") + TESSEL_BINARY_DIR "/app/tessel' --headless --seed 11 " +
                                "--now 2026-03-10T12:00:00 --size 270x480 --data '" + P("data") +
                                "' --script '" + P("script.txt") + "' >'" + P("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tessel failed";
        std::ifstream in(P("dump.json"));
        return Read(nlohmann::json::parse(in, nullptr, false));
    }

    static Seen Read(const nlohmann::json& dump)
    {
        Seen seen;
        if (!dump.is_object()) return seen;
        for (const auto& o : dump["objects"])
        {
            if (seen.Screen::Read(o)) continue;
            if (Screen::Has(o, "MenuManager"))
                for (const auto& popup : o["state"]["popupStack"])
                    seen.failedShown = seen.failedShown || popup["name"] == "FailedClassic";
            else if (Screen::Has(o, "FailedClassic"))
                seen.failed = o["state"];
        }
        return seen;
    }
};

TEST_F(ClassicPlayEndToEnd, DraggedPiecesFillClearAndScoreUntilTheBoardIsLost)
{
    Model model;
    std::string moves;
    Seen seen = Run(moves);
    ASSERT_EQ(seen.level["gameStatus"], "Playing");
    bool lost = false;
    for (int deal = 0; deal < 25 && !lost; ++deal)
    {
        SCOPED_TRACE("deal " + std::to_string(deal));
        ASSERT_EQ(seen.tray.size(), 3u) << "a new deal fills the three slots";
        lost = !DropTray(
            model, seen, Careless, [](const Model&) { return false; }, moves);
        // A lost board fills up, offers a continue for a few seconds and ends; otherwise the next deal is in
        // the tray.
        seen = Run(moves, lost ? "wait 9\n" : "");
        EXPECT_EQ(seen.level["score"], model.score);
        EXPECT_EQ(seen.level["comboCounter"], model.combo);
        EXPECT_EQ(seen.level["missCounter"], model.misses);
        if (!lost)
        {
            ASSERT_EQ(seen.busy, model.busy) << "the grid is not what the drops and clears give";
            ASSERT_EQ(seen.level["gameStatus"], "Playing");
        }
    }
    ASSERT_TRUE(lost) << "the game went on longer than expected";
    EXPECT_EQ(seen.level["gameStatus"], "Failed");
    EXPECT_EQ(seen.level["endsSinceLoad"], 1);
    EXPECT_TRUE(seen.failedShown);
    // The first game of a fresh store is a new best, shown on the card.
    EXPECT_EQ(seen.failed["score"], model.score);
    EXPECT_EQ(seen.failed["newBest"], model.score > 0);
    RecordProperty("moves", model.moves);
    RecordProperty("clears", model.clears);
    RecordProperty("bestCombo", model.bestCombo);
    RecordProperty("score", model.score);
    // A real game: blocks placed, lines cleared, combos counted.
    EXPECT_GT(model.moves, 6);
    EXPECT_GT(model.clears, 0);
    EXPECT_GT(model.score, 0);
}
} // namespace
