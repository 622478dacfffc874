#pragma once
#include "Scripts/Popups/Failed.h"
#include <vector>

namespace engine
{
class GameObject;
class Text;
} // namespace engine
namespace Tessel::Scripts::Gameplay
{
class IModeHandler;
}

namespace Tessel::Scripts::Popups
{
// The lost Classic game's card: the final score, and either the best to beat next time or the new best.
class FailedClassic : public Failed
{
public:
    // Shown when the game did not beat the best.
    engine::WeakRef<engine::GameObject> failedStuff;
    // Shown when it did.
    engine::WeakRef<engine::GameObject> bestScoreStuff;
    // The final score; the first two entries are filled (one in each group).
    std::vector<engine::WeakRef<engine::Text>> scoreText;
    engine::WeakRef<engine::Text> bestScoreText;
    // The active mode's score keeper, found when the card opens.
    const Gameplay::IModeHandler* modeHandler = nullptr;

    int shownScore() const { return _score; }
    int shownBest() const { return _best; }
    bool IsNewBest() const { return _newBest; }
    void AfterShowAnimation() override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    // The best line and which group shows.
    void ShowBest(int best, bool newBest);

private:
    int _score = 0;
    int _best = 0;
    bool _newBest = false;
    bool _celebrated = false;
};
} // namespace Tessel::Scripts::Popups
