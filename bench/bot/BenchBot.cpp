// The bot on the rules model: whole Classic games per second with the greedy player (the target is at
// least 1,000 on one core), and the look-ahead player's time per move, which is what a hint costs.
#include "Scripts/Gameplay/Model/BotMatch.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <benchmark/benchmark.h>

using namespace Tessel::Scripts::Gameplay::Model;
using Tessel::Scripts::Enums::EGameMode;

namespace
{
std::shared_ptr<const GameSetup> Classic()
{
    static const std::shared_ptr<const GameSetup> setup = []
    {
        engine::Log::SetConsoleEnabled(false);
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
        return GameSetup::FromContent(EGameMode::Classic);
    }();
    return setup;
}

void BM_GreedyClassicGames(benchmark::State& state)
{
    const auto setup = Classic();
    uint64_t seed = 1;
    long long moves = 0;
    for (auto _ : state)
    {
        const Game game = BotMatch::PlayOne(setup, Bot::Kind::Greedy, seed++);
        moves += game.Moves();
        benchmark::DoNotOptimize(game.Score());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / state.iterations());
}
BENCHMARK(BM_GreedyClassicGames)->Unit(benchmark::kMicrosecond);

void BM_LookAheadMove(benchmark::State& state)
{
    const auto setup = Classic();
    // Positions from a few moves into real games, so the board is not empty.
    std::vector<Game> positions;
    for (uint64_t seed = 1; positions.size() < 32; ++seed)
    {
        Game game = Game::ForProcessSeed(setup, seed);
        for (int m = 0; m < 12 && !game.Over(); ++m)
            if (const auto c = Bot::Greedy(game)) game.Place(c->slot, c->row, c->column);
        if (!game.Over()) positions.push_back(game);
    }
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Bot::LookAhead(positions[i++ % positions.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookAheadMove)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
