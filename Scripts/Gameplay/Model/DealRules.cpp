/*
 * Turns random numbers into the choices of a deal. How many numbers each function draws matters as
 * much as its result, because later draws continue from the same stream.
 */
#include "Scripts/Gameplay/Model/DealRules.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay::Model
{
int DealRules::Weighted(const std::vector<float>& chances, RuleRandom& random)
{
    if (chances.empty()) return -1;
    float total = 0;
    for (float chance : chances)
        total += chance;
    float r = random.Range(0.0f, total);
    // With chances 1 and 3 and r = 2.5, entry 0 is passed, 1.5 is left, and entry 1 wins.
    for (size_t i = 0; i < chances.size(); ++i)
    {
        if (r < chances[i]) return static_cast<int>(i);
        r -= chances[i];
    }
    return static_cast<int>(chances.size()) - 1;
}

int DealRules::Uniform(int count, RuleRandom& random)
{
    return count <= 0 ? 0 : random.Range(0, count);
}

int DealRules::Color(int kinds, RuleRandom& random)
{
    return kinds < 2 ? 0 : random.Range(1, kinds);
}

std::vector<int> DealRules::BonusBlocks(int blockCount, int maxValue, RuleRandom& random)
{
    std::vector<int> chosen;
    const int limit = std::min(maxValue, kMaxBonusesPerPiece);
    // Far enough back that block 0 passes the distance test.
    int last = -2;
    for (int k = 0; k < blockCount && static_cast<int>(chosen.size()) < limit; ++k)
        if (k - last >= 2 && random.Range(0, 3) == 0)
        {
            chosen.push_back(k);
            last = k;
        }
    if (chosen.empty() && blockCount > 0) chosen.push_back(0);
    return chosen;
}

bool DealRules::SlotMustFit(int slot, int slotCount, int fitsSoFar)
{
    return !(fitsSoFar > 1 || slot < slotCount - 2);
}
} // namespace Tessel::Scripts::Gameplay::Model
