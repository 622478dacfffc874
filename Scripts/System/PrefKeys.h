#pragma once
#include "Scripts/Enums/EGameMode.h"
#include <string>
#include <string_view>

namespace Tessel::Scripts::System
{
// Every key the game keeps in the preferences store, written once. Code that reads or writes the store takes
// its key from here; docs/saved-game.md lists types, defaults and owners.
class PrefKeys
{
public:
    // Saved games: one record per mode ("GameState_Classic", "GameState_Timed"), and the old single record.
    static constexpr std::string_view GameStatePrefix = "GameState_";
    static constexpr std::string_view LegacyGameState = "GameState";
    static constexpr std::string_view LastPlayedMode = "LastPlayedMode";

    // Progress and flow.
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view GameMode = "GameMode";
    static constexpr std::string_view Tutorial = "tutorial";

    // Statistics.
    static constexpr std::string_view HighScore = "HighScore";
    static constexpr std::string_view ThreeDScore = "ThreeDScore";
    static constexpr std::string_view Combo = "Combo";
    static constexpr std::string_view GameCount = "GameCount";

    // Rewards.
    static constexpr std::string_view DailyBonusDay = "DailyBonusDay";
    static constexpr std::string_view RewardStreak = "RewardStreak";
    static constexpr std::string_view LastFreeSpinTime = "LastFreeSpinTime";

    // Settings.
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view VibrationLevel = "VibrationLevel";
    static constexpr std::string_view Npa = "npa";
    static constexpr std::string_view Stage = "stage";
    // The language chosen in the settings, as its two-letter code ("fa"); absent: the device's.
    static constexpr std::string_view Language = "Language";

    // Skins: the chosen one, and "Skin" + index once bought.
    static constexpr std::string_view CurrentSkin = "CurrentSkin";
    static constexpr std::string_view SkinPrefix = "Skin";

    // Resources, named exactly as their assets under "Variables".
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Score = "Score";
    static constexpr std::string_view TimedBestScore = "TimedBestScore";

    // "GameState_" + the mode's name.
    static std::string GameStateKey(Enums::EGameMode mode);
    // "Skin" + index.
    static std::string SkinKey(int skinIndex);
};
} // namespace Tessel::Scripts::System
