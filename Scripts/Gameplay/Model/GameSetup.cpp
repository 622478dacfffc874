/*
 * Flattens a level asset, the game settings and the item and shape assets into one GameSetup.
 * FromContent turns the mode into an asset path and passes the loaded level to FromLevel, which
 * does all the copying. FromLevel takes the rules and countdown first, then the board with its
 * flags per square, then the targets, and the layouts last. The bonus kinds are gathered while the
 * targets are read, so a target's index has meaning only together with this setup's own list.
 */
#include "Scripts/Gameplay/Model/GameSetup.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/assets/AssetDatabase.h"
#include <algorithm>
#include <typeinfo>

namespace Tessel::Scripts::Gameplay::Model
{
using Enums::EGameMode;

std::shared_ptr<GameSetup> GameSetup::FromContent(EGameMode mode, int number)
{
    std::string path;
    // The number matters only in the last branch, since Classic and Timed each have one fixed
    // level.
    if (mode == EGameMode::Classic)
        path = std::string(System::GameDataManager::ClassicLevelPath);
    else if (mode == EGameMode::Timed)
        path = std::string(System::GameDataManager::TimedLevelPath);
    else
        path = System::GameDataManager::LevelPath(number);
    const auto level = engine::AssetDatabase::Load<LevelsData::Level>(path);
    if (!level) return nullptr;
    return FromLevel(*level, mode);
}

std::shared_ptr<GameSetup> GameSetup::FromLevel(const LevelsData::Level& level, EGameMode mode)
{
    auto setup = std::make_shared<GameSetup>();
    setup->mode = mode;
    setup->levelNumber = mode == EGameMode::Adventure ? level.Number() : 0;

    const auto settings = engine::AssetDatabase::Load<Settings::GameSettings>("Settings/GameSettings");
    // Stands in when the settings asset cannot be loaded, so the reads below need no null checks.
    // It must live as long as s, which may refer to it.
    const Settings::GameSettings defaults;
    const Settings::GameSettings& s = settings ? *settings : defaults;
    setup->scorePerLine = s.ScorePerLine;
    setup->resetComboAfterMoves = s.ResetComboAfterMoves;
    // Timed play ignores the level's own timer. Other modes need both the level's switch and the
    // settings' one: a timerDuration of 90 then gives 90, while 0 falls back to the global time.
    // Otherwise the countdown stays 0.
    if (mode == EGameMode::Timed)
        setup->countdownSeconds = s.globalTimedModeSeconds;
    else if (level.enableTimer && s.enableTimedMode)
        setup->countdownSeconds = level.timerDuration > 0 ? level.timerDuration : s.globalTimedModeSeconds;

    // A negative side would turn into a huge size in the assign calls below. Clamped to 0 it gives
    // an empty board, and the loops do not run.
    const int rows = std::clamp(level.rows, 0, LevelsData::Level::MaxSide);
    const int columns = std::clamp(level.columns, 0, LevelsData::Level::MaxSide);
    setup->start = Board(rows, columns);
    setup->filledFlags.assign(static_cast<size_t>(rows * columns), false);
    setup->bonusFlags.assign(static_cast<size_t>(rows * columns), false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            // With 8 columns, row 2 column 3 is index 2 * 8 + 3 = 19.
            const size_t i = static_cast<size_t>(r * columns + c);
            setup->filledFlags[i] = level.GetItem(r, c) != nullptr;
            setup->bonusFlags[i] = level.GetBonus(r, c);
            if (setup->filledFlags[i]) setup->start.Set(r, c, true);
            // Closed after it is filled, so a disabled square that holds an item still has its
            // filledFlags entry set.
            if (level.IsDisabled(r, c)) setup->start.Close(r, c);
        }

    for (const LevelsData::Target& target : level.targetInstance)
    {
        Target t;
        t.amount = target.amount;
        const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
        // A bonus item decides the kind before the type is looked at. The typeid test matches the
        // exact class only, so a class derived from the score target ends up as kNeverCounted, as
        // does a target with no scriptable.
        if (kind && kind->bonusItem)
        {
            const std::string name = kind->bonusItem->path();
            // Targets that name the same bonus share an index: paths A, B, A give kinds 0, 1, 0.
            // The iterator insert returns stays usable even if the vector has grown.
            auto it = std::find(setup->bonusKinds.begin(), setup->bonusKinds.end(), name);
            if (it == setup->bonusKinds.end()) it = setup->bonusKinds.insert(setup->bonusKinds.end(), name);
            t.kind = static_cast<int>(it - setup->bonusKinds.begin());
        }
        else if (kind && typeid(*kind) == typeid(LevelsData::ScoreTargetScriptable))
            t.kind = Target::kScoreTarget;
        else
            t.kind = Target::kNeverCounted;
        setup->targets.push_back(t);
    }
    setup->scoreTargetCounts = level.levelType && level.levelType->elevelType == Enums::ELevelType::Score;
    setup->singleColor = level.levelType && level.levelType->singleColorMode;
    setup->colorKinds =
        static_cast<int>(engine::AssetDatabase::LoadAll<LevelsData::ItemTemplate>("Items").size());

    for (const auto& shape : engine::AssetDatabase::LoadAll<LevelsData::ShapeTemplate>("Shapes"))
    {
        if (!shape) continue;
        Layout layout;
        layout.name = shape->path();
        std::vector<engine::Vector2Int> blocks;
        // Rows on the outside, columns inside: this gives the row by row order that Piece::blocks
        // keeps.
        for (int y = 0; y < LevelsData::ShapeRow::kSize; ++y)
            for (int x = 0; x < LevelsData::ShapeRow::kSize; ++x)
                if (shape->IsBlock(x, y)) blocks.emplace_back(x, y);
        layout.piece = Piece::FromBlocks(blocks);
        layout.chance = shape->chanceForSpawn;
        layout.scoreForSpawn = shape->scoreForSpawn;
        layout.spawnFromLevel = shape->spawnFromLevel;
        setup->layouts.push_back(std::move(layout));
    }
    return setup;
}
} // namespace Tessel::Scripts::Gameplay::Model
