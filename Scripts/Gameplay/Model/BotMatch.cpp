/*
 * Plays games on the rules model one after another and adds up how they ended. Play starts each
 * game through PlayOne, which lets the bot choose and the game apply drops until the game is over,
 * the move limit is reached or no drop can be made.
 */
#include "Scripts/Gameplay/Model/BotMatch.h"
#include <cstdio>

namespace Tessel::Scripts::Gameplay::Model
{
std::string BotMatch::Summary::Line() const
{
    char text[160];
    std::snprintf(text, sizeof text, "games %d wins %d losses %d mean-score %.1f mean-moves %.1f", games,
                  wins, losses, MeanScore(), MeanMoves());
    return text;
}

Game BotMatch::PlayOne(const std::shared_ptr<const GameSetup>& setup, Bot::Kind player, uint64_t processSeed,
                       int moveLimit)
{
    Game game = Game::ForProcessSeed(setup, processSeed);
    while (!game.Over() && game.Moves() < moveLimit)
    {
        const auto choice = Bot::Choose(game, player);
        // A refused drop changes nothing in the game, so trying again could loop forever; the game
        // is left unfinished instead.
        if (!choice || !game.Place(choice->slot, choice->row, choice->column)) break;
    }
    return game;
}

BotMatch::Summary BotMatch::Play(const std::shared_ptr<const GameSetup>& setup, Bot::Kind player, int games,
                                 uint64_t seed, int moveLimit)
{
    Summary summary;
    for (int i = 0; i < games; ++i)
    {
        // Each game depends only on its own seed: game 3 of a run seeded 10 can be replayed alone
        // with seed 13.
        const Game game = PlayOne(setup, player, seed + static_cast<uint64_t>(i), moveLimit);
        ++summary.games;
        if (game.GetStatus() == Game::Status::Won)
            ++summary.wins;
        else if (game.GetStatus() == Game::Status::Lost)
            ++summary.losses;
        else
            ++summary.unfinished;
        summary.totalScore += game.Score();
        summary.totalMoves += game.Moves();
    }
    return summary;
}
} // namespace Tessel::Scripts::Gameplay::Model
