#pragma once
#include "Scripts/Gameplay/IModeHandler.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Text;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Level;
}
namespace Tessel::Scripts::Gameplay::Managers
{
class LevelManager;
}

namespace Tessel::Scripts::Gameplay
{
// The score keeper of a Classic or Timed game: the running score with its count-up display and the best
// score, recorded when the game is lost. A handler acts only while the game plays its mode; otherwise its
// display is hidden and it hears nothing.
class ModeHandler : public engine::Component, public IModeHandler
{
public:
    // Seconds per counted point; half of it when a gain is above kFastCountAbove points.
    static constexpr float kDefaultCounterSpeed = 0.01f;
    static constexpr int kFastCountAbove = 100;

    engine::WeakRef<engine::Text> scoreText;
    engine::WeakRef<engine::Text> bestScoreText;
    // The caption over the best ("BEST"); it reads "NEW BEST" while this game holds the best.
    engine::WeakRef<engine::Text> bestCaptionText;
    // The panel with both texts; shown only in the handler's mode.
    engine::WeakRef<engine::GameObject> display;
    engine::WeakRef<Managers::LevelManager> levelManager;
    float counterSpeed = kDefaultCounterSpeed;
    int score = 0;
    // The best before this game: the loss compares the two to announce a new best.
    int bestScore = 0;

    int GetScore() const override { return score; }
    int GetBestScore() const override { return bestScore; }
    void SetScores(int newScore, int newBestScore) override;

    void OnScored(int scoreToAdd);
    // The developer key's score change: counts up also while the display is hidden.
    void UpdateScore(int newScore);
    virtual void OnLose();
    // A new game: the running score back to 0, the saved game kept (a restore may follow).
    virtual void ResetScore();
    // The saved game's score and best, or a new game's 0 against the stored best.
    virtual void LoadScores();
    void DeleteGameState() const;
    // The board holds a tutorial phase, not a game of this mode.
    bool InTutorial() const;

    int DisplayedScore() const { return _displayedScore; }
    // The running score has passed the best of before this game.
    bool IsNewBest() const { return _newBest; }
    bool IsCounting() const { return _counting; }
    bool IsActiveMode() const { return _subscribed; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The stored best of the mode's resource.
    virtual int StoredBest() const = 0;
    void ShowScore(int value);
    void ShowBest();
    // A restart abandons the game in progress.
    virtual void OnRestartLevel();

private:
    void CountScore(int startValue, int endValue);
    void StopCount();
    void CheckNewBest();
    void OnLevelLoaded(const std::shared_ptr<LevelsData::Level>& level);
    void Subscribe(bool on);

    int _displayedScore = 0;
    bool _counting = false;
    int _countStart = 0;
    int _countEnd = 0;
    float _countPause = kDefaultCounterSpeed;
    float _countElapsed = 0;
    bool _newBest = false;
    bool _subscribed = false;
    // The best label's authored colour, to return to after a new best.
    engine::Color _bestColor = engine::Color::White();
    bool _bestColorKnown = false;
    bool _captionKnown = false;
    std::string _captionKey;
    std::string _caption;
    engine::Color _captionColor = engine::Color::White();
};
} // namespace Tessel::Scripts::Gameplay
