// A saved game is written when the application pauses: the full round of an 8 x 8 grid must stay well inside
// a frame.
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/prefs/PlayerPrefs.h"
#include <benchmark/benchmark.h>

using namespace Tessel::Scripts;

namespace
{
void Prepare(System::ClassicGameState& state)
{
    // The prefs are opened in memory for the benchmark, and the content root and types are set up
    // before the first Load, which names its items by relative path.
    engine::PlayerPrefs::OpenInMemory();
    engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    LevelsData::ContentTypes::Register();
    std::vector<std::shared_ptr<LevelsData::ItemTemplate>> kinds;
    for (int k = 0; k < 8; ++k)
        kinds.push_back(
            engine::AssetDatabase::Load<LevelsData::ItemTemplate>("Items/ItemTemplate " + std::to_string(k)));
    for (int r = 0; r < 8; ++r)
    {
        LevelsData::LevelRow row(8);
        // Cells whose row and column add up to a multiple of 3 are left unset, 21 of the 64, so 43
        // get an item. Since r * 8 is a multiple of 8, the kind follows the column: row 1, column
        // 3 gives 11 % 8 = 3.
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 3) row.cells[static_cast<size_t>(c)] = kinds[static_cast<size_t>((r * 8 + c) % 8)];
        state.levelRows.push_back(row);
    }
    state.score = 1234;
}

void BM_SaveFullGrid(benchmark::State& s)
{
    System::ClassicGameState state;
    Prepare(state);
    for (auto _ : s)
        System::GameState::Save(&state, nullptr);
}
BENCHMARK(BM_SaveFullGrid);

void BM_LoadFullGrid(benchmark::State& s)
{
    System::ClassicGameState state;
    Prepare(state);
    // One save before the timing gives Load something to read, the same in each iteration.
    System::GameState::Save(&state, nullptr);
    for (auto _ : s)
        benchmark::DoNotOptimize(System::GameState::Load(Enums::EGameMode::Classic));
}
BENCHMARK(BM_LoadFullGrid);
} // namespace

BENCHMARK_MAIN();
