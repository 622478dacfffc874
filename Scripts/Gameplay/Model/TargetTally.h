#pragma once
#include "Scripts/Gameplay/Model/GameSetup.h"
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
// The running targets of a level and how far they are: a bonus target counts down by the bonuses of its kind
// in the lines a move clears (a square where a cleared row crosses a cleared column counts for each), the
// score target by the points of every clearing move where it counts. The level is won once every running
// target is met. The game screen keeps one for its level, so it decides as the simulated game does.
class TargetTally
{
public:
    using Target = GameSetup::Target;

    TargetTally() = default;
    // Targets of 0 or less are not run.
    TargetTally(const std::vector<Target>& targets, bool scoreCounts);

    const std::vector<Target>& Targets() const { return _targets; }
    // The score target counts only where the level's panel shows it.
    void SetScoreCounts(bool counts) { _scoreCounts = counts; }
    bool ScoreCounts() const { return _scoreCounts; }
    // Some running target wants bonuses: the deal gives pieces bonuses.
    bool WantsBonuses() const;
    // The bonus kinds on the squares of the cleared lines, one entry per square and line.
    void Collect(const std::vector<int>& gathered);
    void Score(int points);
    // Every running target is met (never, with none running).
    bool Met() const;

private:
    std::vector<Target> _targets;
    bool _scoreCounts = false;
};
} // namespace Tessel::Scripts::Gameplay::Model
