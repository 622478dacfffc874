#pragma once

namespace Tessel::Scripts::Gameplay::Model
{
// The combo and the points of a move. A clearing move adds one to the combo; a placement that clears nothing
// is a miss, and once the misses since the last reset reach the limit the combo ends (the misses need not be
// in a row: a clearing move does not forget them).
class ComboRules
{
public:
    // Updates the counters for a placement that completed `lines` lines; true when it ended the combo.
    static bool AfterPlacement(int lines, int resetAfterMoves, int& combo, int& misses);
    static int Points(int scorePerLine, int lines, int combo);
};
} // namespace Tessel::Scripts::Gameplay::Model
