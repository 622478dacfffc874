// The level and content readers: any text where a data asset is looked for reads as that asset (its defaults
// where it does not fit) or is refused with a log line, never a crash. The input goes through every kind of
// asset the game loads, parsed and built as the asset database does; its references resolve against the
// shipped content.
#include "Scripts/Data/Coins.h"
#include "Scripts/Data/ResourceItem.h"
#include "Scripts/LevelsData/BonusItemTargetScriptable.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/Settings/TutorialSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;
using engine::AssetDatabase;

namespace
{
// Built and read as the asset database does: a reader that throws has refused the asset.
template <class T> std::shared_ptr<T> Read(const nlohmann::json& json)
{
    auto asset = std::make_shared<T>();
    asset->SetName("Level_7");
    try
    {
        asset->Read(json);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    return asset;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    engine::PlayerPrefs::OpenInMemory();
    AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    LevelsData::ContentTypes::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // References the input names stay cached between inputs, as in a run of the game; now and then the cache
    // is dropped so that names that were not found do not pile up.
    static int inputs = 0;
    if (++inputs % 4096 == 0) AssetDatabase::UnloadAll();
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    if (auto level = Read<LevelsData::Level>(json))
    {
        // What play reads of a level: its number, every cell, its targets.
        int filled = level->Number();
        for (int row = -1; row <= level->rows; ++row)
            for (int column = -1; column <= level->columns; ++column)
                filled += (level->GetItem(row, column) != nullptr) + level->GetBonus(row, column) +
                          level->IsDisabled(row, column);
        level->UpdateTargets();
        // A level is at most MaxSide a side.
        if (level->levelRows.size() > static_cast<size_t>(LevelsData::Level::MaxSide) || filled < 0)
            std::abort();
    }
    if (auto shape = Read<LevelsData::ShapeTemplate>(json))
        if (shape->BlockCount() > 25) std::abort(); // a 5 x 5 layout
    Read<LevelsData::ItemTemplate>(json);
    Read<LevelsData::BonusItemTemplate>(json);
    Read<LevelsData::LevelTypeScriptable>(json);
    Read<LevelsData::TargetScriptable>(json);
    Read<LevelsData::ScoreTargetScriptable>(json);
    Read<LevelsData::BonusItemTargetScriptable>(json);
    Read<Settings::GameSettings>(json);
    Read<Settings::DailyBonusSettings>(json);
    Read<Settings::DebugSettings>(json);
    Read<Settings::SpinSettings>(json);
    Read<Settings::TutorialSettings>(json);
    Read<Data::Coins>(json);
    Read<Data::ResourceItem>(json);
    return 0;
}
