#pragma once
#include "Scripts/Gameplay/Model/Bot.h"
#include "Scripts/Gameplay/Model/GameSetup.h"
#include <cstdint>
#include <memory>
#include <string>

namespace Tessel::Scripts::Gameplay::Model
{
// Plays a run of games of one setup, game i with the process seed seed + i, and sums them up.
class BotMatch
{
public:
    struct Summary
    {
        int games = 0;
        int wins = 0;
        int losses = 0;
        // Stopped at the move limit, neither won nor lost.
        int unfinished = 0;
        long long totalScore = 0;
        long long totalMoves = 0;
        double MeanScore() const { return games ? static_cast<double>(totalScore) / games : 0.0; }
        double MeanMoves() const { return games ? static_cast<double>(totalMoves) / games : 0.0; }
        double WinRate() const { return games ? static_cast<double>(wins) / games : 0.0; }
        // "games N wins W losses L mean-score S mean-moves M"
        std::string Line() const;
    };

    // A game longer than this stops unfinished: an endless mode played well never ends by itself.
    static constexpr int kDefaultMoveLimit = 5000;

    static Summary Play(const std::shared_ptr<const GameSetup>& setup, Bot::Kind player, int games,
                        uint64_t seed, int moveLimit = kDefaultMoveLimit);
    // One game; the finished game is returned for a look at it.
    static Game PlayOne(const std::shared_ptr<const GameSetup>& setup, Bot::Kind player, uint64_t processSeed,
                        int moveLimit = kDefaultMoveLimit);
};
} // namespace Tessel::Scripts::Gameplay::Model
