#pragma once
#include "Scripts/Gameplay/Model/Game.h"
#include <optional>

namespace Tessel::Scripts::Gameplay::Model
{
// A player on the rules model. The greedy one takes the best single drop; the look-ahead one tries the
// tray's pieces in every order, keeping the few best drops of each, and takes the first drop of the best
// whole turn. A drop is judged by the lines it clears, the wanted bonuses those lines carry, and how open
// and even the board stays.
class Bot
{
public:
    enum class Kind
    {
        Greedy,
        LookAhead,
    };
    struct Choice
    {
        int slot = 0;
        int row = 0;    // of the piece's bounding box, top-left
        int column = 0; // likewise
    };

    // How many drops of each piece the look-ahead keeps at each step.
    static constexpr int kBeam = 3;

    static std::optional<Choice> Choose(const Game& game, Kind kind);
    static std::optional<Choice> Greedy(const Game& game);
    static std::optional<Choice> LookAhead(const Game& game, int beam = kBeam);
    // The board's shape alone: higher is better (no lines are counted here).
    static int Evaluate(const Board& board);
};
} // namespace Tessel::Scripts::Gameplay::Model
