/*
 * Shows a finished game's score against the best from before it. OnEnable reads both from the
 * active mode's handler and ShowBest picks the group to show; AfterShowAnimation then celebrates a
 * new best, using the flag ShowBest left behind.
 */
#include "Scripts/Popups/FailedClassic.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
namespace
{
constexpr size_t kFilledScoreTexts = 2;
constexpr float kNewBestPunch = 0.3f;
constexpr float kNewBestPunchSeconds = 0.6f;
} // namespace

void FailedClassic::OnEnable()
{
    Failed::OnEnable();
    using Gameplay::Managers::LevelManager;
    const LevelManager* level = engine::FindObjectOfType<LevelManager>();
    modeHandler = level ? LevelManager::FindModeHandler(level->GetGameMode()) : nullptr;
    // Without a handler the card keeps the texts and groups it was built with.
    if (!modeHandler) return;
    // The keeper still holds the best of before this game, so a higher score is this game's new best.
    _score = modeHandler->GetScore();
    const int best = modeHandler->GetBestScore();
    for (size_t i = 0; i < scoreText.size() && i < kFilledScoreTexts; ++i)
        if (engine::Text* text = scoreText[i].Get()) text->SetText(std::to_string(_score));
    using engine::PlayerPrefs;
    // The stored value is only raised here, and to the earlier best, not to this game's score.
    // With a best of 900 and a score of 1200 the card reads 900 and counts as a new best; an equal
    // score does not.
    if (PlayerPrefs::GetInt(System::PrefKeys::HighScore, 0) < best)
    {
        PlayerPrefs::SetInt(System::PrefKeys::HighScore, best);
        PlayerPrefs::Save();
    }
    ShowBest(best, best < _score);
}

// FailedTimed calls this again with its own stored best, so the last call before the animation
// ends decides what shows and whether it is celebrated.
void FailedClassic::ShowBest(int best, bool newBest)
{
    _best = best;
    _newBest = newBest;
    if (engine::Text* text = bestScoreText.Get())
        text->SetText(Localization::PlaceholderManager::Fill(
            Localization::LocalizationManager::GetText("BEST_SCORE", "Best {bestScore}"), "bestScore",
            std::to_string(best)));
    if (engine::GameObject* group = bestScoreStuff.Get()) group->SetActive(newBest);
    if (engine::GameObject* group = failedStuff.Get()) group->SetActive(!newBest);
}

void FailedClassic::AfterShowAnimation()
{
    Failed::AfterShowAnimation();
    // Once per card, even if the animation's end is reported again.
    if (_celebrated || !_newBest) return;
    _celebrated = true;
    // The new best gets its moment once the card is in place.
    if (scoreText.size() > 1)
        if (engine::Text* text = scoreText[1].Get())
        {
            // Entry 1 is the score inside the new-best group. The old tween is killed and the
            // scale put back to 1 first, or a punch cut off halfway would leave its scale as the
            // new starting point.
            engine::Transform* t = text->transform();
            engine::TweenManager::Kill(t);
            t->SetLocalScale({1, 1, 1});
            engine::Tween::PunchScale(t, {kNewBestPunch, kNewBestPunch, 0}, kNewBestPunchSeconds);
        }
    // The top combo's chime: the game's most festive sound.
    if (Audio::SoundBase* sound = Audio::SoundBase::instance(); sound && !sound->combo.empty())
        sound->PlaySound(sound->combo.back().Get());
}

void FailedClassic::DumpState(nlohmann::json& state) const
{
    Failed::DumpState(state);
    state["score"] = _score;
    state["best"] = _best;
    state["newBest"] = _newBest;
}
} // namespace Tessel::Scripts::Popups
