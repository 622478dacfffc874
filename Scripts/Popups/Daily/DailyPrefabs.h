#pragma once

namespace engine
{
class Prefab;
}

namespace Tessel::Scripts::Popups::Daily
{
// The daily bonus's templates, built in code: the popup ("Popups/DailyBonus") and the looks of a day still
// to come, a day collected and today.
class DailyPrefabs
{
public:
    static const engine::Prefab& DailyBonusPrefab();
    static const engine::Prefab& DayLockedPrefab();
    static const engine::Prefab& DayPassedPrefab();
    static const engine::Prefab& DayCurrentPrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Popups::Daily
