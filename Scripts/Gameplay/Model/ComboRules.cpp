/*
 * Keeps the combo and miss counters through the caller's references and prices a clearing move.
 */
#include "Scripts/Gameplay/Model/ComboRules.h"

namespace Tessel::Scripts::Gameplay::Model
{
bool ComboRules::AfterPlacement(int lines, int resetAfterMoves, int& combo, int& misses)
{
    if (lines > 0)
    {
        ++combo;
        return false;
    }
    if (++misses < resetAfterMoves) return false;
    combo = 0;
    misses = 0;
    return true;
}

int ComboRules::Points(int scorePerLine, int lines, int combo)
{
    // The combo must already include this move: 10 a line, two lines and combo 3 give 60.
    return scorePerLine * lines * combo;
}
} // namespace Tessel::Scripts::Gameplay::Model
