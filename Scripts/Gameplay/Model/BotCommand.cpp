/*
 * Runs the rules-only games from the command line. Run reads the options into local variables,
 * checks the mode, points the asset database at a content folder and then takes one of four paths:
 * a soak script for all levels, a table of all levels, a soak script for one setup, or one summary
 * line. Option errors leave through Usage before any content is touched. Both script paths pass
 * their setups through the same countdown adjustment, while played games use the setup as loaded.
 */
#include "Scripts/Gameplay/Model/BotCommand.h"
#include "Scripts/Gameplay/Model/BotMatch.h"
#include "Scripts/Gameplay/Model/SoakScript.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
using Enums::EGameMode;

namespace
{
// The parse must use up the whole text: "12" gives 12, while "12a" stops early and is refused, as
// are an empty text and a leading plus sign or space. A minus sign is accepted, so callers check
// the range themselves.
bool WholeNumber(const std::string& text, long long& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int Usage(const std::string& problem)
{
    std::fprintf(
        stderr,
        "tessel --bot: %s\nusage: tessel --bot classic|timed|level N|levels [--games N] [--seed S] "
        "[--player greedy|lookahead] [--content DIR] [--script-out FILE --geometry DUMP... [--moves M]]\n",
        problem.c_str());
    return 2;
}

// A given folder wins outright. Otherwise the search starts from the folder of the running
// executable, and if that path can't be read or nothing is found, the content root stays as it
// was.
void FindContent(const std::string& given)
{
    if (!given.empty())
    {
        engine::AssetDatabase::SetContentRoot(given);
        return;
    }
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    if (const auto found = engine::AssetDatabase::FindContentRoot(exe.parent_path()); !found.empty())
        engine::AssetDatabase::SetContentRoot(found);
}

// Level numbers from 1 up, as long as their assets exist.
std::vector<int> ShippedLevels()
{
    // The first gap ends the list: with levels 1, 2 and 4 present, only 1 and 2 are returned.
    std::vector<int> out;
    for (int n = 1; n < 10000; ++n)
    {
        const auto file =
            engine::AssetDatabase::ContentRoot() / (System::GameDataManager::LevelPath(n) + ".json");
        if (!std::filesystem::exists(file)) break;
        out.push_back(n);
    }
    return out;
}
} // namespace

// Starts at 1 because argv[0] is the program itself.
bool BotCommand::Wanted(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--bot") return true;
    return false;
}

int BotCommand::Run(int argc, const char* const* argv)
{
    std::string what, content, scriptOut;
    std::vector<std::string> geometry;
    long long moves = 400;
    long long level = 0, games = 1, seed = 1;
    Bot::Kind player = Bot::Kind::LookAhead;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the word after the current option and moves i onto it, so the loop doesn't read a
        // value as an option. False, with i unmoved, when the line ends there.
        const auto next = [&](std::string& out)
        {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string value;
        if (arg == "--bot")
        {
            if (!next(what)) return Usage("--bot needs classic, timed, level N or levels");
            // The level number belongs to --bot itself and must follow the word "level" directly.
            if (what == "level" && (!next(value) || !WholeNumber(value, level) || level < 1))
                return Usage("level needs a number from 1");
        }
        else if (arg == "--games")
        {
            // The upper bound keeps the count within an int for the cast further down.
            if (!next(value) || !WholeNumber(value, games) || games < 1 || games > 10000000)
                return Usage("--games needs a number from 1");
        }
        else if (arg == "--seed")
        {
            if (!next(value) || !WholeNumber(value, seed) || seed < 0)
                return Usage("--seed needs a number from 0");
        }
        else if (arg == "--player")
        {
            if (!next(value)) return Usage("--player needs greedy or lookahead");
            if (value == "greedy")
                player = Bot::Kind::Greedy;
            else if (value == "lookahead")
                player = Bot::Kind::LookAhead;
            else
                return Usage("unknown player '" + value + "'");
        }
        else if (arg == "--script-out")
        {
            if (!next(scriptOut)) return Usage("--script-out needs a file");
        }
        else if (arg == "--geometry")
        {
            if (!next(value)) return Usage("--geometry needs a dump file");
            geometry.push_back(value);
        }
        else if (arg == "--moves")
        {
            if (!next(value) || !WholeNumber(value, moves) || moves < 1)
                return Usage("--moves needs a number from 1");
        }
        else if (arg == "--content")
        {
            if (!next(content)) return Usage("--content needs a folder");
        }
        else
            return Usage("unknown option '" + arg + "'");
    }
    // Also catches a line where no mode was given, since what is then still empty.
    if (what != "classic" && what != "timed" && what != "level" && what != "levels")
        return Usage("unknown mode '" + what + "'");
    engine::Log::SetConsoleEnabled(false);
    // The root must be set before ShippedLevels runs, because that builds its file paths from it.
    FindContent(content);
    LevelsData::ContentTypes::Register();

    // The option loop has refused negative seeds, so the cast keeps the value.
    const auto useed = static_cast<uint64_t>(seed);
    const int count = static_cast<int>(games);
    std::vector<std::string> dumps;
    for (const std::string& file : geometry)
    {
        std::ifstream in(file);
        // A file that can't be opened leaves an empty string in its place, so dumps keeps one
        // entry for each --geometry, in the order given.
        dumps.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Stop a few seconds short of a countdown: a drop after the time is up is not made, and the deals would
    // part.
    const auto forSoak = [](const std::shared_ptr<GameSetup>& setup)
    {
        // Works on a copy, so the loaded setup keeps its own countdown. A countdown of 60 becomes
        // 54, and each move is then charged the script's drop time; a setup without a countdown is
        // copied unchanged.
        auto soak = std::make_shared<GameSetup>(*setup);
        if (soak->countdownSeconds > 0)
        {
            soak->countdownSeconds -= 6;
            soak->secondsPerMove = SoakScript::kDropSeconds;
        }
        return soak;
    };
    if (what == "levels" && !scriptOut.empty())
    {
        std::vector<std::shared_ptr<const GameSetup>> levels;
        for (int n : ShippedLevels())
            if (const auto setup = GameSetup::FromContent(EGameMode::Adventure, n))
                levels.push_back(forSoak(setup));
        // A path prefix beside the script: "out/soak.txt" gives "out/end-".
        const std::string ends = (std::filesystem::path(scriptOut).parent_path() / "end-").string();
        const std::string script =
            SoakScript::WriteLevels(levels, dumps, count, useed, static_cast<int>(moves), ends);
        // Checked before the output is opened, so a failed run doesn't empty an existing script.
        if (script.empty()) return Usage("the dumps do not show a game screen of every level's board");
        std::ofstream(scriptOut) << script;
        return 0;
    }
    if (what == "levels")
    {
        BotMatch::Summary all;
        std::printf("level  win-rate  mean-moves  mean-score\n");
        for (int n : ShippedLevels())
        {
            const auto setup = GameSetup::FromContent(EGameMode::Adventure, n);
            if (!setup) continue;
            // Each level starts again from the same seed, so its row doesn't depend on the levels
            // before it.
            const BotMatch::Summary s = BotMatch::Play(setup, player, count, useed);
            std::printf("%5d  %7.0f%%  %10.1f  %10.1f\n", n, 100.0 * s.WinRate(), s.MeanMoves(),
                        s.MeanScore());
            // Totals are added rather than the means averaged: 200 moves in 10 games and 400 in
            // another 10 give 600 / 20 = 30.0 in the closing line.
            all.games += s.games;
            all.wins += s.wins;
            all.losses += s.losses;
            all.totalMoves += s.totalMoves;
            all.totalScore += s.totalScore;
        }
        std::printf("%s\n", all.Line().c_str());
        return 0;
    }
    // Only "level" can reach the last case, since "levels" has returned above.
    const EGameMode mode = what == "classic" ? EGameMode::Classic
                           : what == "timed" ? EGameMode::Timed
                                             : EGameMode::Adventure;
    // For classic and timed the level is still its initial 0.
    const auto setup = GameSetup::FromContent(mode, static_cast<int>(level));
    if (!setup) return Usage("no such level in the content");
    if (!scriptOut.empty())
    {
        // One setup uses one dump: the first is taken and further ones are ignored.
        const std::string script =
            SoakScript::Write(forSoak(setup), dumps.empty() ? std::string() : dumps.front(), count, useed,
                              static_cast<int>(moves));
        if (script.empty()) return Usage("no game screen in the --geometry dump");
        std::ofstream(scriptOut) << script;
        return 0;
    }
    std::printf("%s\n", BotMatch::Play(setup, player, count, useed).Line().c_str());
    return 0;
}
} // namespace Tessel::Scripts::Gameplay::Model
