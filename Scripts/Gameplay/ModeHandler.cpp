/*
 * Keeps the score of one game mode and drives its labels. Enabling the handler in its own mode
 * subscribes it to the level manager and to the load and restart events, then fills in the saved
 * or fresh scores. From there a gain goes into score at once, while Update lets the shown number
 * climb after it. The new-best flag ties the two labels together: while it is set, showing a score
 * also rewrites the best.
 */
#include "Scripts/Gameplay/ModeHandler.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Gameplay
{
using Level = std::shared_ptr<LevelsData::Level>;
using System::Callback;
using System::EventManager;

namespace
{
// The best label's moment when the running score passes it.
const engine::Color kNewBestColor = engine::Color::FromRGBA32(255, 214, 80);
constexpr float kNewBestPunch = 0.35f;
constexpr float kNewBestPunchSeconds = 0.6f;
constexpr const char* kNewBestCaptionKey = "NEW_BEST_CAPTION";
constexpr const char* kNewBestCaption = "NEW BEST";
} // namespace

// Outside its own mode the handler only hides its display and stays unsubscribed. Without a level
// manager it stops before loading scores, so IsActiveMode stays false.
void ModeHandler::OnEnable()
{
    const bool mine = System::GameDataManager::GetGameMode() == HandledMode();
    if (engine::GameObject* panel = display.Get()) panel->SetActive(mine);
    if (!mine) return;
    if (!levelManager) levelManager.Reset(engine::FindObjectOfType<Managers::LevelManager>());
    if (!levelManager)
    {
        engine::Log::Error("LevelManager not found!");
        return;
    }
    Subscribe(true);
    // A saved game is not deleted here: it is the game the player left, and it resumes. The countdown of a
    // new game starts at the load that follows.
    ModeHandler::ResetScore();
    LoadScores();
}

void ModeHandler::OnDisable()
{
    Subscribe(false);
    // A hidden display has nothing left to count.
    if (_counting)
    {
        StopCount();
        ShowScore(score);
    }
}

void ModeHandler::Subscribe(bool on)
{
    Managers::LevelManager* manager = levelManager.Get();
    auto& loaded = EventManager::GetEvent<const Level&>(Enums::EGameEvent::LevelLoaded);
    auto& restart = EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel);
    if (on && !_subscribed && manager)
    {
        manager->OnScored.Add(Callback<int>(this, &ModeHandler::OnScored));
        manager->OnLose.Add(Callback<>(this, &ModeHandler::OnLose));
        loaded.Subscribe(Callback<const Level&>(this, &ModeHandler::OnLevelLoaded));
        restart.Subscribe(Callback<>(this, &ModeHandler::OnRestartLevel));
        _subscribed = true;
    }
    else if (!on && _subscribed)
    {
        // The manager is held weakly and may be gone by now; the two events belong to the
        // EventManager and must be left either way.
        if (manager)
        {
            manager->OnScored.Remove(Callback<int>(this, &ModeHandler::OnScored));
            manager->OnLose.Remove(Callback<>(this, &ModeHandler::OnLose));
        }
        loaded.Unsubscribe(Callback<const Level&>(this, &ModeHandler::OnLevelLoaded));
        restart.Unsubscribe(Callback<>(this, &ModeHandler::OnRestartLevel));
        _subscribed = false;
    }
}

// ResetScore is called virtually here, so a subclass's override runs, unlike the qualified call in
// OnEnable.
void ModeHandler::OnLevelLoaded(const Level& /*level*/)
{
    // Every load starts a new game; the level manager's restore of a saved one follows it.
    ResetScore();
}

bool ModeHandler::InTutorial() const
{
    const Managers::LevelManager* manager = levelManager.Get();
    return manager && manager->IsTutorialLoad();
}

void ModeHandler::OnRestartLevel()
{
    // A restart abandons the game in progress: it must not come back at the next start. A tutorial phase is
    // not that game: the saved one stays.
    if (InTutorial()) return;
    DeleteGameState();
}

// The flag and the best are reset before the labels are drawn, because ShowScore writes the best
// label while the flag is set. ShowBest then brings back the authored colour and caption.
void ModeHandler::ResetScore()
{
    StopCount();
    score = 0;
    _newBest = false;
    bestScore = StoredBest();
    if (engine::Text* best = bestScoreText.Get()) best->transform()->SetLocalScale({1, 1, 1});
    ShowScore(0);
    ShowBest();
}

// Takes the higher of the given best and the stored one. A score of 500 with a given best of 400
// and a stored best of 450 gives bestScore 450 and sets the new-best flag, so the label reads 500.
void ModeHandler::SetScores(int newScore, int newBestScore)
{
    StopCount();
    score = std::max(0, newScore);
    bestScore = std::max(newBestScore, StoredBest());
    _newBest = bestScore > 0 && score > bestScore;
    ShowScore(score);
    ShowBest();
}

void ModeHandler::OnScored(int scoreToAdd)
{
    const int old = score;
    score += scoreToAdd;
    CheckNewBest();
    if (!gameObject()->activeInHierarchy())
    {
        StopCount();
        ShowScore(score);
        return;
    }
    CountScore(old, score);
}

void ModeHandler::UpdateScore(int newScore)
{
    const int old = score;
    score = newScore;
    CheckNewBest();
    CountScore(old, score);
}

// Starts a count in place of one still running. A lower end value, as UpdateScore can pass, is
// shown at once by the min below and ends the count right there.
void ModeHandler::CountScore(int startValue, int endValue)
{
    StopCount();
    _countStart = startValue;
    _countEnd = endValue;
    // With the default speed a gain of 150 points takes 0.005 s a point, while a gain of exactly
    // 100 keeps 0.01 s.
    _countPause = endValue - startValue > kFastCountAbove ? counterSpeed * 0.5f : counterSpeed;
    _countElapsed = 0;
    _counting = true;
    // The first point shows at once.
    ShowScore(std::min(endValue, startValue + 1));
    if (_displayedScore >= endValue) StopCount();
}

void ModeHandler::Update()
{
    if (!_counting) return;
    _countElapsed += engine::Time::deltaTime();
    // Steps follow the time that passed, so a slow frame does not slow the count.
    const int steps = _countPause > 0 ? 1 + static_cast<int>(std::floor(_countElapsed / _countPause)) : 0;
    // Counting from 10 to 15 at 0.01 s a point, 0.025 s elapsed give 3 steps and show 13. A pause
    // of 0 or less shows the end value straight away.
    const int shown = _countPause > 0 ? std::min(_countEnd, _countStart + steps) : _countEnd;
    ShowScore(shown);
    if (shown >= _countEnd) StopCount();
}

void ModeHandler::StopCount()
{
    _counting = false;
}

// Acts once, until ResetScore or SetScores clears the flag, and only when the score goes strictly
// above a best that exists: with a best of 0 nothing is announced.
void ModeHandler::CheckNewBest()
{
    if (_newBest || bestScore <= 0 || score <= bestScore) return;
    _newBest = true;
    // ShowBest must come before the colour change below, because its first call reads the authored
    // colour off the label.
    ShowBest();
    if (engine::Text* best = bestScoreText.Get())
    {
        best->SetColor(kNewBestColor);
        // A punch still running is ended and the scale put back to 1, so the new one starts from
        // the label's normal size.
        engine::TweenManager::Kill(best->transform());
        best->transform()->SetLocalScale({1, 1, 1});
        engine::Tween::PunchScale(best->transform(), {kNewBestPunch, kNewBestPunch, 0}, kNewBestPunchSeconds);
    }
}

void ModeHandler::ShowScore(int value)
{
    _displayedScore = value;
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(value));
    // Past the old best, the best label climbs with the score.
    if (_newBest)
        if (engine::Text* best = bestScoreText.Get())
            best->SetText(std::to_string(std::max(bestScore, value)));
}

void ModeHandler::ShowBest()
{
    engine::Text* best = bestScoreText.Get();
    if (!best) return;
    if (!_bestColorKnown)
    {
        _bestColor = best->color();
        _bestColorKnown = true;
    }
    // Uses the shown score, not the real one, so the best does not run ahead of the count: with a
    // best of 100, a score of 120 and 90 on display, it still reads 100.
    best->SetText(std::to_string(_newBest ? std::max(bestScore, _displayedScore) : bestScore));
    best->SetColor(_newBest ? kNewBestColor : _bestColor);
    if (engine::Text* caption = bestCaptionText.Get())
    {
        auto* label = dynamic_cast<Localization::LocalizedLabel*>(caption);
        // The caption's own key, text and colour are kept once, before the first overwrite, or a
        // later reset would bring back the new-best caption.
        if (!_captionKnown)
        {
            _captionKey = label ? label->instanceID : std::string();
            _caption = label ? label->originalText : caption->text();
            _captionColor = caption->color();
            _captionKnown = true;
        }
        if (label && _newBest)
            label->SetKey(kNewBestCaptionKey, kNewBestCaption);
        else if (label)
            label->SetKey(_captionKey, _caption);
        else
            caption->SetText(_newBest ? std::string(kNewBestCaption) : _caption);
        caption->SetColor(_newBest ? kNewBestColor : _captionColor);
    }
}

void ModeHandler::OnLose()
{
    if (InTutorial()) return;
    DeleteGameState();
}

void ModeHandler::DeleteGameState() const
{
    System::GameState::Delete(HandledMode());
}

void ModeHandler::LoadScores()
{
    if (const auto saved = System::GameState::Load(HandledMode()))
        SetScores(std::max(0, saved->score), saved->bestScore);
    else
        SetScores(0, StoredBest());
}

void ModeHandler::DumpState(nlohmann::json& state) const
{
    // Both keepers sit on one object; only the one playing its mode speaks for it.
    if (!_subscribed) return;
    state["mode"] = std::string(Enums::ToString(HandledMode()));
    state["score"] = score;
    state["bestScore"] = bestScore;
    state["displayedScore"] = _displayedScore;
    state["counting"] = _counting;
    state["newBest"] = _newBest;
}
} // namespace Tessel::Scripts::Gameplay
