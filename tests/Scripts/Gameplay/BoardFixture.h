/*
 * Gives board tests their raw material without loading assets: fields, item kinds and a game
 * manager, all made in memory. Fields come from the same board templates the game code provides,
 * and only the grid's margins and spacing are then overridden. A test derives from the fixture,
 * builds what it needs and reads cell visibility through the opacity helper.
 */
#pragma once
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <memory>
#include <string>

// A scene with a field built from the board templates, and item kinds made in memory.
class BoardFixture : public EngineFixture
{
protected:
    using FieldManager = Tessel::Scripts::Gameplay::Managers::FieldManager;
    using Cell = Tessel::Scripts::Gameplay::Cell;
    using Item = Tessel::Scripts::Gameplay::Item;
    using ItemTemplate = Tessel::Scripts::LevelsData::ItemTemplate;
    using BonusItemTemplate = Tessel::Scripts::LevelsData::BonusItemTemplate;

    // A field whose cell rectangle is `size`, with equal margins and spacing on both axes.
    FieldManager* MakeField(engine::Vector2 size = {800, 800}, float margin = 10, float spacing = 4)
    {
        FieldManager* field = Tessel::Scripts::Gameplay::BoardPrefabs::BuildField(nullptr, size);
        // The grid sits on the inner object that holds the cells, not on the manager's own. Its
        // values are replaced after the build, so they win over whatever the template set.
        auto* grid = field->field->gameObject()->GetComponent<engine::GridLayoutGroup>();
        grid->padding = {margin, margin, margin, margin};
        grid->spacing = {spacing, spacing};
        return field;
    }

    static std::shared_ptr<ItemTemplate> Kind(const std::string& name,
                                              engine::Color top = {0.3f, 0.6f, 0.9f, 1})
    {
        auto kind = std::make_shared<ItemTemplate>();
        kind->SetName(name);
        kind->topColor = top;
        // All parts share one colour, so a test can tell kinds apart by a single value.
        kind->backgroundColor = kind->underlayColor = kind->bottomColor = kind->leftColor = kind->rightColor =
            kind->overlayColor = top;
        return kind;
    }

    // Returns -1 for a cell without a canvas group. That lies outside the 0 to 1 range of alpha,
    // so a missing group cannot pass for a transparent cell.
    static float Opacity(const Cell* cell) { return cell->group ? cell->group->alpha() : -1.0f; }

    // A game manager with settings, for what reads is3D, the mode or enablePool.
    Tessel::Scripts::System::GameManager* MakeGameManager(bool is3D = false, bool enablePool = false)
    {
        auto* manager =
            engine::GameObject::Create("GameManager")->AddComponent<Tessel::Scripts::System::GameManager>();
        // These fields are set after AddComponent returns, so they count only for code that reads
        // them later. Each call makes its own settings object, and changing one manager's settings
        // does not affect another's.
        manager->is3D = is3D;
        manager->GameSettings = std::make_shared<Tessel::Scripts::Settings::GameSettings>();
        manager->GameSettings->enablePool = enablePool;
        return manager;
    }
};
