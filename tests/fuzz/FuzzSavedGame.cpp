// The saved-game reader: any text stored under a saved game's key loads as a record or as none with one
// error line, never a crash; a record that loads saves again.
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/GameState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Tessel::Scripts;
using engine::PlayerPrefs;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    PlayerPrefs::OpenInMemory();
    engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    LevelsData::ContentTypes::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Item kinds stay cached between inputs, as in a run of the game; now and then the cache is dropped so
    // that names that were not found do not pile up.
    static int inputs = 0;
    if (++inputs % 4096 == 0) engine::AssetDatabase::UnloadAll();
    for (const char* key : {"GameState_Classic", "GameState_Timed", "GameState"})
        PlayerPrefs::SetString(key, text);
    for (auto state : {System::GameState::Load(Enums::EGameMode::Classic),
                       System::GameState::Load(Enums::EGameMode::Timed), System::GameState::Load()})
    {
        if (!state) continue;
        // A restore builds at most this grid.
        if (state->levelRows.size() > static_cast<size_t>(LevelsData::Level::MaxSide)) std::abort();
        for (const auto& row : state->levelRows)
            if (row.cells.size() > static_cast<size_t>(LevelsData::Level::MaxSide)) std::abort();
        // A loaded record saves again.
        System::GameState::Save(state.get(), nullptr);
    }
    return 0;
}
