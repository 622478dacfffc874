/*
 * Keeps Classic's best score in a resource and copies it to the player prefs when it exceeds the
 * number there.
 */
#include "Scripts/Gameplay/ClassicModeHandler.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tessel::Scripts::Gameplay
{
using engine::PlayerPrefs;
using System::PrefKeys;

namespace
{
void RaiseHighScore(int best)
{
    if (PlayerPrefs::GetInt(PrefKeys::HighScore, 0) >= best) return;
    PlayerPrefs::SetInt(PrefKeys::HighScore, best);
    PlayerPrefs::Save();
}
} // namespace

int ClassicModeHandler::StoredBest() const
{
    const Data::ResourceObject* stored = Data::ResourceManager::Find(PrefKeys::Score);
    return stored ? stored->GetValue() : 0;
}

void ClassicModeHandler::LoadScores()
{
    RaiseHighScore(StoredBest());
    ModeHandler::LoadScores();
}

void ClassicModeHandler::OnLose()
{
    // A loss in the tutorial ends here: no score is stored and the base OnLose does not run.
    if (InTutorial()) return;
    // Read before the write below: with 300 stored and a score of 450, the resource is set to 450
    // while bestScore stays 300.
    bestScore = StoredBest();
    if (bestScore < score)
    {
        if (Data::ResourceObject* stored = Data::ResourceManager::Find(PrefKeys::Score)) stored->Set(score);
        RaiseHighScore(score);
    }
    ModeHandler::OnLose();
}
} // namespace Tessel::Scripts::Gameplay
