#pragma once

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Popups
{
// The templates of the popups around a level, built in code in the game's look: the banners before play and
// once the goals are met, the continue offer, the lost and the won level's cards. Level types name them.
class LevelPopupPrefabs
{
public:
    static const engine::Prefab& PrePlayPrefab();
    static const engine::Prefab& PrePlayScorePrefab();
    static const engine::Prefab& PreWinBonusPrefab();
    static const engine::Prefab& PreWinScorePrefab();
    static const engine::Prefab& WinPrefab();
    static const engine::Prefab& WinScorePrefab();
    static const engine::Prefab& PreFailedPrefab();
    // The lost Adventure level: what was missing, Retry and the way to the map.
    static const engine::Prefab& FailedTargetsPrefab();
    // The lost score level: the score bar as it stood, what was missing, Retry and the map.
    static const engine::Prefab& FailedScorePrefab();
    // The lost Classic game: the score, and the best to beat or the new best; Retry and the menu.
    static const engine::Prefab& FailedClassicPrefab();
    // The lost Timed game: the same against the Timed best, with the coins a new best wins.
    static const engine::Prefab& FailedTimedPrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Popups
