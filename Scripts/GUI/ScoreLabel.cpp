/*
 * Keeps a game's running score and best, and writes the score to a text. OnEnable subscribes to
 * level loads and to the manager's points, OnDisable takes both back, and the event handlers and
 * SetScores end in Show.
 */
#include "Scripts/GUI/ScoreLabel.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/text/Text.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::GUI
{
using Level = std::shared_ptr<LevelsData::Level>;
using System::Callback;
using System::EventManager;

Enums::EGameMode ScoreLabel::HandledMode() const
{
    return System::GameDataManager::GetGameMode();
}

void ScoreLabel::OnEnable()
{
    EventManager::GetEvent<const Level&>(Enums::EGameEvent::LevelLoaded)
        .Subscribe(Callback<const Level&>(this, &ScoreLabel::OnLevelLoaded));
    if (auto* manager = levelManager.Get())
    {
        manager->OnScored.Add(Callback<int>(this, &ScoreLabel::OnScored));
        // Records that OnScored was really added, so a manager assigned only after enabling is not
        // asked to remove it.
        _subscribed = true;
    }
    Show();
}

void ScoreLabel::OnDisable()
{
    EventManager::GetEvent<const Level&>(Enums::EGameEvent::LevelLoaded)
        .Unsubscribe(Callback<const Level&>(this, &ScoreLabel::OnLevelLoaded));
    if (auto* manager = levelManager.Get(); manager && _subscribed)
        manager->OnScored.Remove(Callback<int>(this, &ScoreLabel::OnScored));
    _subscribed = false;
}

void ScoreLabel::SetScores(int newScore, int newBestScore)
{
    score = newScore;
    // Keeps the best from falling below the score: SetScores(50, 30) stores a best of 50.
    bestScore = std::max(newBestScore, newScore);
    Show();
}

void ScoreLabel::OnScored(int points)
{
    score += points;
    bestScore = std::max(bestScore, score);
    Show();
}

void ScoreLabel::OnLevelLoaded(const Level& /*level*/)
{
    // Only the running score restarts; the best carries over to the next level.
    score = 0;
    Show();
}

void ScoreLabel::Show()
{
    if (engine::Text* label = text.Get()) label->SetText(std::to_string(score));
}

void ScoreLabel::DumpState(nlohmann::json& state) const
{
    state["score"] = score;
    state["bestScore"] = bestScore;
}
} // namespace Tessel::Scripts::GUI
