/*
 * Counts the targets down in its own copies, so the setup's amounts stay as they were for the next
 * game.
 */
#include "Scripts/Gameplay/Model/TargetTally.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay::Model
{
TargetTally::TargetTally(const std::vector<Target>& targets, bool scoreCounts) : _scoreCounts(scoreCounts)
{
    for (const Target& t : targets)
        if (t.amount > 0) _targets.push_back(t);
}

bool TargetTally::WantsBonuses() const
{
    // Bonus kinds are indices from 0, the special kinds negative. Met targets stay in the list, so
    // the answer does not change as bonuses come in.
    return std::any_of(_targets.begin(), _targets.end(), [](const Target& t) { return t.kind >= 0; });
}

void TargetTally::Collect(const std::vector<int>& gathered)
{
    if (gathered.empty()) return;
    // Gathered {0, 0, 1} takes 2 off a target of kind 0, stopping at 0.
    for (Target& t : _targets)
        if (t.kind >= 0)
            t.amount = std::max(
                0, t.amount - static_cast<int>(std::count(gathered.begin(), gathered.end(), t.kind)));
}

void TargetTally::Score(int points)
{
    if (!_scoreCounts || points == 0) return;
    for (Target& t : _targets)
        if (t.kind == Target::kScoreTarget)
        {
            // This may go below 0, which Met accepts. Only the first score target gets the points.
            t.amount -= points;
            return;
        }
}

bool TargetTally::Met() const
{
    // all_of is true for an empty list, hence the separate test.
    return !_targets.empty() &&
           std::all_of(_targets.begin(), _targets.end(), [](const Target& t) { return t.amount <= 0; });
}
} // namespace Tessel::Scripts::Gameplay::Model
