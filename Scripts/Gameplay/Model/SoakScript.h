#pragma once
#include "Scripts/Gameplay/Model/GameSetup.h"
#include <cstdint>
#include <memory>
#include <string>

namespace Tessel::Scripts::Gameplay::Model
{
// Writes the automation script of a long run through the real scene: `games` games of one mode back to back,
// every drop chosen by the greedy player on the model (which deals what the scene deals for the seed) and
// made by dragging the piece, each lost game retried from its Failed popup. Screen places come from a dump
// of the game screen at the same window size.
class SoakScript
{
public:
    // The seconds of game time one scripted drop takes at most: five input frames (the runs step 1/30 s
    // or less) and a wait.
    static constexpr float kWait = 0.8f;
    static constexpr float kDropSeconds = kWait + 5.0f / 30.0f;

    // Empty when the dump holds no game screen (no cells or no tray slots).
    static std::string Write(const std::shared_ptr<const GameSetup>& setup, const std::string& dumpJson,
                             int games, uint64_t processSeed, int movesPerGame);
};
} // namespace Tessel::Scripts::Gameplay::Model
