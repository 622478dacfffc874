#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Gameplay/Model/Board.h"
#include "Scripts/Gameplay/Model/Piece.h"
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
class Level;
}

namespace Tessel::Scripts::Gameplay::Model
{
// Everything a simulated game needs to know of its level, its layouts and the settings, in plain values.
class GameSetup
{
public:
    // A layout the tray can deal, with its spawn gates, in the order of the game's layout list.
    struct Layout
    {
        std::string name;
        Piece piece;
        float chance = 1;
        int scoreForSpawn = 0;
        int spawnFromLevel = 1;
    };
    // A running target: bonuses of one kind (index into bonusKinds), or points (kScoreTarget), or a kind
    // nothing counts (kNeverCounted).
    struct Target
    {
        static constexpr int kScoreTarget = -1;
        static constexpr int kNeverCounted = -2;
        int kind = kScoreTarget;
        int amount = 0;
    };

    Enums::EGameMode mode = Enums::EGameMode::Classic;
    int levelNumber = 0;
    // The level's board: its filled squares, its disabled ones closed.
    Board start;
    // Per square, row by row: the level asks for a bonus there.
    std::vector<bool> bonusFlags;
    std::vector<bool> filledFlags;
    std::vector<std::string> bonusKinds;
    std::vector<Target> targets;
    // The score target counts only where the level's panel shows it.
    bool scoreTargetCounts = false;
    bool singleColor = false;
    int colorKinds = 0;
    std::vector<Layout> layouts;
    int slots = 3;
    int scorePerLine = 10;
    int resetComboAfterMoves = 3;
    // A countdown in seconds (0: none); a simulated move takes secondsPerMove of it.
    int countdownSeconds = 0;
    float secondsPerMove = 2.0f;

    // From the game's content: the level of `mode` ("Misc/ClassicLevel", "Misc/TimeLevel") or Adventure
    // level `number`, with the shipped layouts, item kinds and settings. None when the level is missing.
    static std::shared_ptr<GameSetup> FromContent(Enums::EGameMode mode, int number = 0);
    static std::shared_ptr<GameSetup> FromLevel(const LevelsData::Level& level, Enums::EGameMode mode);
};
} // namespace Tessel::Scripts::Gameplay::Model
