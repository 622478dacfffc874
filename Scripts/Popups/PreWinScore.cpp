/*
 * Fills a score bar up to the level's final score before the pre-win message and coins. Awake
 * reads the score from the goal's on-screen count and keeps it in _finalScore, where -1 means
 * there is no bar to run. AfterShowAnimation then either goes straight to AfterShowSteps or starts
 * the coroutine that runs the bar, those steps and the close.
 */
#include "Scripts/Popups/PreWinScore.h"
#include "Scripts/GUI/Labels/TargetScoreGUIElement.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/TargetScriptable.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include <charconv>
#include <cmath>

namespace Tessel::Scripts::Popups
{
namespace
{
constexpr const char* kScoreTargetPath = "Targets/Score";
}

void PreWinScore::Awake()
{
    PreWin::Awake();
    if (!scoreTarget)
        scoreTarget = engine::AssetDatabase::Load<LevelsData::TargetScriptable>(kScoreTargetPath);
    GUI::Labels::TargetScoreGUIElement* bar = scoreSlider.Get();
    if (!bar) return;
    const auto* targets = engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true);
    const GUI::Labels::TargetGUIElement* shown = targets ? targets->GuiElementOf(scoreTarget.get()) : nullptr;
    int finalScore = 0;
    const std::string text = shown ? shown->CountText() : std::string();
    // from_chars reads the leading digits: "1200" gives 1200, while an empty text or one starting
    // with a letter gives an error and takes the empty-bar path.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), finalScore);
    if (!shown || parsed.ec != std::errc() || finalScore <= 0)
    {
        // No score display: an empty bar, and the banner still closes by itself.
        bar->SetupScoreSlider(0);
        return;
    }
    if (engine::Text* total = bar->totalText.Get()) total->SetText(std::to_string(finalScore));
    bar->SetupScoreSlider(finalScore);
    bar->duration = kBarSeconds;
    animationCompleted = false;
    _finalScore = finalScore;
}

void PreWinScore::AfterShowAnimation()
{
    if (_finalScore < 0)
    {
        AfterShowSteps();
        return;
    }
    StartCoroutine(AnimateWithDelay(_finalScore));
}

engine::Routine PreWinScore::AnimateWithDelay(int finalScore)
{
    co_await engine::WaitForSeconds{kStartWait};
    GUI::Labels::TargetScoreGUIElement* bar = scoreSlider.Get();
    if (bar)
    {
        bar->UpdateCount(finalScore, true);
        // With kBarSeconds at 1 the wait ends after about 1.5 seconds at the latest, so a bar that
        // stalls cannot hold back the coins.
        const float limit = 1.5f * bar->duration;
        float waited = 0;
        while (scoreSlider && std::fabs(scoreSlider->BarValue() - static_cast<float>(finalScore)) > 0.01f &&
               waited < limit)
        {
            co_await engine::NextFrame{};
            waited += engine::Time::deltaTime();
        }
        // After a timeout the slider is put on the final score directly. The reference is fetched
        // anew because the bar may have gone during the wait.
        if (GUI::Labels::TargetScoreGUIElement* b = scoreSlider.Get())
            if (std::fabs(b->BarValue() - static_cast<float>(finalScore)) > 0.01f)
                if (engine::Slider* s = b->scoreSlider.Get()) s->SetValue(static_cast<float>(finalScore));
    }
    animationCompleted = true;
    co_await engine::WaitForSeconds{0.1f};
    AfterShowSteps();
    co_await engine::WaitForSeconds{kCloseWait};
    // The banner asks to close as well, later; closing is done once.
    Close();
}
} // namespace Tessel::Scripts::Popups
