#pragma once
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
// The draws of a deal, shared by the tray and the simulated game so both take the same numbers from the
// same stream in the same order.
class DealRules
{
public:
    // An index by weight: r from the closed range 0 .. total; the first entry whose chance exceeds what is
    // left of r wins, and a draw of exactly total falls to the last. -1 for an empty list.
    static int Weighted(const std::vector<float>& chances, RuleRandom& random);
    // One of `count` entries, all alike.
    static int Uniform(int count, RuleRandom& random);
    // A colour kind from 1 .. kinds - 1 (kind 0 is the neutral block); 0 when there is none to draw.
    static int Color(int kinds, RuleRandom& random);
    // Which entries of a piece's block list carry a bonus: at most min(maxValue, 2), never two neighbours in
    // the list, each tried with one chance in three; the first block when none was chosen.
    static std::vector<int> BonusBlocks(int blockCount, int maxValue, RuleRandom& random);
    // With three slots: slot 0 is a random piece, slot 1 one that fits, slot 2 random when both fitted and
    // one that fits otherwise.
    static bool SlotMustFit(int slot, int slotCount, int fitsSoFar);

    static constexpr int kMaxBonusesPerPiece = 2;
};
} // namespace Tessel::Scripts::Gameplay::Model
