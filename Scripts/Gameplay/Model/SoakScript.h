#pragma once
#include "Scripts/Gameplay/Model/GameSetup.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
// Writes the automation script of a long run through the real scene, every drop chosen by the greedy player
// on the model (which deals what the scene deals for the seed) and made by dragging the piece. Screen places
// come from dumps of the game screen at the same window size.
class SoakScript
{
public:
    // The seconds of game time one scripted drop takes at most: five input frames (the runs step 1/30 s
    // or less) and a wait.
    static constexpr float kWait = 0.8f;
    static constexpr float kDropSeconds = kWait + 5.0f / 30.0f;
    // A level lost this many times in a row is skipped.
    static constexpr int kTries = 2;

    // `games` games of one mode back to back, each lost game retried from its lost card. Empty when the
    // dump holds no game screen (no cells or no tray slots).
    static std::string Write(const std::shared_ptr<const GameSetup>& setup, const std::string& dumpJson,
                             int games, uint64_t processSeed, int movesPerGame);
    // `games` Adventure attempts from the first of `levels` on (the run opens it): a won level goes on to
    // the next with the won card's Next, a lost one is retried from its lost card, or after kTries losses
    // skipped to the next from the map; a run that has won the last level ends there. `dumps` are game
    // screens of every board size the levels have. Each attempt ends with `dump` of the scene into
    // `endDumps` + "K.json" (K from 1) and a line "# attempt K level N won|lost score S" before it. Empty
    // when a level's board has no screen among the dumps.
    static std::string WriteLevels(const std::vector<std::shared_ptr<const GameSetup>>& levels,
                                   const std::vector<std::string>& dumps, int games, uint64_t processSeed,
                                   int movesPerGame, const std::string& endDumps);
};
} // namespace Tessel::Scripts::Gameplay::Model
