#include "Scripts/Popups/Failed.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
namespace
{
const engine::Color kNewBestColor = engine::Color::FromRGBA32(255, 214, 80);
constexpr float kNewBestPunch = 0.3f;
constexpr float kNewBestPunchSeconds = 0.6f;
} // namespace

void Failed::Awake()
{
    if (GUI::CustomButton* menu = closeButton.Get())
        menu->onClick.AddListener([this] { result = Enums::EPopupResult::No; });
    Popup::Awake();
    if (GUI::CustomButton* menu = closeButton.Get())
        menu->onClick.AddListener(
            []
            {
                if (auto* manager = System::GameManager::instance()) manager->MainMenu();
            });
    if (GUI::CustomButton* retry = retryButton.Get()) retry->onClick.AddListener([this] { Retry(); });

    using Gameplay::Managers::LevelManager;
    const LevelManager* level = engine::FindObjectOfType<LevelManager>();
    const Gameplay::IModeHandler* keeper =
        level ? LevelManager::FindModeHandler(level->GetGameMode()) : nullptr;
    if (!keeper) return;
    // A Timed game (or a level's countdown) that ran out ends on the clock, not on the board.
    const Gameplay::IModeHandler* timed = LevelManager::FindModeHandler(Enums::EGameMode::Timed);
    if (engine::Text* text = titleText.Get();
        text && level->GetGameMode() == Enums::EGameMode::Timed && timed && timed->GetRemainingTime() <= 0)
    {
        if (auto* label = dynamic_cast<Localization::LocalizedLabel*>(text))
            label->SetKey("TIMES_UP", "Time's up!");
        else
            text->SetText(Localization::LocalizationManager::GetText("TIMES_UP", "Time's up!"));
    }
    // The keeper still holds the best of before this game, so a higher score is this game's new best.
    _newBest = keeper->GetScore() > keeper->GetBestScore();
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(keeper->GetScore()));
    if (engine::Text* text = bestText.Get())
        text->SetText(_newBest
                          ? Localization::LocalizationManager::GetText("NEW_BEST", "New best!")
                          : Localization::PlaceholderManager::Fill(
                                Localization::LocalizationManager::GetText("BEST_SCORE", "Best {bestScore}"),
                                "bestScore", std::to_string(keeper->GetBestScore())));
}

void Failed::AfterShowAnimation()
{
    const bool first = phase() == Phase::Opening;
    Popup::AfterShowAnimation();
    if (!first || !_newBest) return;
    // The new best gets its moment once the card is in place.
    if (engine::Text* text = bestText.Get())
    {
        text->SetColor(kNewBestColor);
        engine::Transform* t = text->transform();
        engine::TweenManager::Kill(t);
        t->SetLocalScale({1, 1, 1});
        engine::Tween::PunchScale(t, {kNewBestPunch, kNewBestPunch, 0}, kNewBestPunchSeconds);
    }
    // The top combo's chime: the game's most festive sound.
    if (Audio::SoundBase* sound = Audio::SoundBase::instance(); sound && !sound->combo.empty())
        sound->PlaySound(sound->combo.back().Get());
}

void Failed::Retry()
{
    if (IsClosing()) return;
    result = Enums::EPopupResult::Restart;
    // The restart closes every popup, this one with it.
    if (auto* manager = System::GameManager::instance())
        manager->RestartLevel();
    else
        Close();
}

void Failed::DumpState(nlohmann::json& state) const
{
    Popup::DumpState(state);
    if (const engine::Text* text = scoreText.Get()) state["score"] = text->text();
    state["newBest"] = _newBest;
    if (const engine::Text* text = titleText.Get()) state["title"] = text->text();
}
} // namespace Tessel::Scripts::Popups
