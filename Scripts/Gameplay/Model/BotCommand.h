#pragma once

namespace Tessel::Scripts::Gameplay::Model
{
// `tessel --bot classic|timed|level N|levels [--games N] [--seed S] [--player greedy|lookahead]
// [--content DIR]`: plays headless on the rules alone and prints one summary line (`levels`: a table, one
// line per Adventure level, then the summary of all).
class BotCommand
{
public:
    // True when the command line asks for the bot.
    static bool Wanted(int argc, const char* const* argv);
    // The exit code: 0 done, 2 a bad command line or missing content.
    static int Run(int argc, const char* const* argv);
};
} // namespace Tessel::Scripts::Gameplay::Model
