#include "Scripts/Popups/FailedTimed.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/Utils/TransformUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
using engine::PlayerPrefs;
using System::PrefKeys;

int FailedTimed::WinCoins(int score, int previous)
{
    // Integer division truncates toward zero, as the reward does.
    return (score - previous) / 10;
}

void FailedTimed::OnEnable()
{
    FailedClassic::OnEnable();
    if (!modeHandler) return;
    const int score = shownScore();
    // Read once: after the payout the store holds this game's score.
    if (_previous < 0)
    {
        _previous = PlayerPrefs::GetInt(PrefKeys::ThreeDScore, 0);
        // A score under the stored best wins nothing, not a debt.
        _winCoin = std::max(0, WinCoins(score, _previous));
    }
    if (engine::GameObject* line = winCoinText.Get()) line->SetActive(false);
    ShowBest(_previous, _previous < score);
    if (_winCoin < 1) return;
    if (engine::GameObject* line = winCoinText.Get())
    {
        if (auto* amount = line->GetComponentInChildren<engine::Text>(true))
            amount->SetText("+" + std::to_string(_winCoin));
        line->SetActive(true);
    }
}

void FailedTimed::AfterShowAnimation()
{
    FailedClassic::AfterShowAnimation();
    // The coins leave the card's coin once it stands still.
    PayOut(true);
}

void FailedTimed::OnDisable()
{
    // A card closed before it was shown still pays what it announced; one torn down with the scene does not.
    if (IsClosing()) PayOut(false);
    FailedClassic::OnDisable();
}

void FailedTimed::PayOut(bool fly)
{
    if (_paid || _winCoin < 1) return;
    _paid = true;
    Data::ResourceObject* coins = Data::ResourceManager::Find(PrefKeys::Coins);
    const engine::GameObject* root = coinRoot.Get();
    if (coins && fly && root)
    {
        Audio::SoundBase* sound = Audio::SoundBase::instance();
        // Credited at once and held off the counter until the coins land: a flight cut short loses nothing.
        GUI::Labels::LabelAnim::Grant(coins, _winCoin, Utils::TransformUtils::WorldCentre(root->transform()),
                                      sound ? sound->coins.Get() : nullptr);
    }
    else if (coins)
        coins->Add(_winCoin);
    PlayerPrefs::SetInt(PrefKeys::ThreeDScore, shownScore());
    PlayerPrefs::Save();
}

void FailedTimed::DumpState(nlohmann::json& state) const
{
    FailedClassic::DumpState(state);
    state["winCoin"] = _winCoin;
    state["coinsPaid"] = _paid;
}
} // namespace Tessel::Scripts::Popups
