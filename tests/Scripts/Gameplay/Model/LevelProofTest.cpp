// Every shipped Adventure level is won by the look-ahead player in a fair share of a fixed set of seeds: a
// level made too hard, or one its targets cannot be met on, fails here with its table row.
#include "Scripts/Gameplay/Model/BotMatch.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Tessel::Scripts::Gameplay::Model;
using Tessel::Scripts::Enums::EGameMode;

namespace
{
constexpr int kGames = 12;
constexpr uint64_t kFirstSeed = 1000;
// At least half of the games: a player who plays well wins most levels, a careless one still wins some.
constexpr double kFairShare = 0.5;

class LevelProof : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::GlobalState::ResetAll();
        engine::Log::SetConsoleEnabled(false);
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
    }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};
} // namespace

TEST_F(LevelProof, EveryShippedAdventureLevelIsWonInAFairShareOfGames)
{
    int levels = 0;
    for (int n = 1;; ++n)
    {
        const auto file = std::filesystem::path(TESSEL_CONTENT_DIR) /
                          (Tessel::Scripts::System::GameDataManager::LevelPath(n) + ".json");
        if (!std::filesystem::exists(file)) break;
        ++levels;
        const auto setup = GameSetup::FromContent(EGameMode::Adventure, n);
        ASSERT_TRUE(setup) << "level " << n << " does not load";
        ASSERT_FALSE(setup->targets.empty()) << "level " << n << " has no target to win by";
        const BotMatch::Summary s = BotMatch::Play(setup, Bot::Kind::LookAhead, kGames, kFirstSeed);
        char row[120];
        std::snprintf(row, sizeof row, "level %d: win rate %.0f%%, mean moves %.1f", n, 100 * s.WinRate(),
                      s.MeanMoves());
        RecordProperty("level_" + std::to_string(n), row);
        EXPECT_GE(s.WinRate(), kFairShare) << row;
    }
    EXPECT_GE(levels, 10) << "the shipped levels are found";
}
