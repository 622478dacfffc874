#pragma once
#include "Scripts/Popups/FailedClassic.h"

namespace Tessel::Scripts::Popups
{
// The lost Timed game's card: the score against the stored Timed best, and a tenth of the margin by which it
// beat that best in coins.
class FailedTimed : public FailedClassic
{
public:
    // The coin-reward line, shown only when coins are won.
    engine::WeakRef<engine::GameObject> winCoinText;
    // Where the reward's coins start.
    engine::WeakRef<engine::GameObject> coinRoot;

    // A tenth of what `score` beats `previous` by, truncated; below 1 nothing is won.
    static int WinCoins(int score, int previous);

    int winCoin() const { return _winCoin; }
    bool coinsPaid() const { return _paid; }
    void AfterShowAnimation() override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Credits the coins once and stores the score as the new Timed best; `fly` sends them to the counter.
    void PayOut(bool fly);

    int _previous = -1;
    int _winCoin = 0;
    bool _paid = false;
};
} // namespace Tessel::Scripts::Popups
