#pragma once
#include "Scripts/Enums/EGameState.h"
#include "engine/assets/DataAsset.h"
#include <string>

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Gameplay::Managers
{
class LevelManager;
}

namespace Tessel::Scripts::LevelsData
{
class LevelTypeScriptable;

// What a game status change shows during a level: the pre-play popup, the end-of-game fill and the continue
// offer, the failed, pre-win and win popups, the way back to the map. Holds no state: all it needs comes from
// the level manager and the loaded level's type. A missing popup template moves the status on by itself.
class LevelStateHandler : public engine::DataAsset
{
public:
    using LevelManager = Gameplay::Managers::LevelManager;

    void HandleState(Enums::EGameState state, LevelManager& levelManager);

    virtual void HandlePrepareGame(LevelManager& levelManager);
    virtual void HandlePlaying(LevelManager& levelManager);
    virtual void HandlePreFailed(LevelManager& levelManager);
    virtual void HandleFailed(LevelManager& levelManager);
    virtual void HandlePreWin(LevelManager& levelManager);
    virtual void HandleWin(LevelManager& levelManager);

    void Read(const nlohmann::json& json) override;

protected:
    // What a level type changes in the loss sequence.
    struct FailRules
    {
        // True: no offer to continue, whatever the popup settings.
        bool (*timeRanOut)(LevelManager&) = nullptr;
        // On Continue, before and after the tray is redealt.
        void (*beforeRedeal)(LevelManager&) = nullptr;
        void (*afterRedeal)(LevelManager&) = nullptr;
    };
    // The countdown stops, the empty cells fill up, then either `Failed` or the pre-failed popup, whose
    // Continue redeals the tray and plays on.
    static void FailWithOffer(LevelManager& levelManager, FailRules rules);
    // The popup template the loaded level's type names in `member`, or none.
    static const engine::Prefab* PopupOf(const LevelManager& levelManager,
                                         std::string LevelTypeScriptable::*member);
    // Whether a popup made from `popupTemplate` is open and not closing: a status reported twice must not
    // open its popup twice.
    static bool IsOpen(const engine::Prefab* popupTemplate);
};
} // namespace Tessel::Scripts::LevelsData
