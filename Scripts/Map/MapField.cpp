/*
 * Lays out one page of level cells and starts the level whose cell is tapped. Opening the map
 * copies the row limits from the game settings and calls SetLevels, which clears the old page,
 * finds the page holding the current level, makes rows and cells from the two templates and passes
 * the cells to MarkCell. LateUpdate builds the page again when the screen turns and restores the
 * field's width when it has drifted. StateOf decides a level's state from the current level
 * number, both for drawing a cell and for accepting a tap.
 */
#include "Scripts/Map/MapField.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Map/MapTypeManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Map
{
using System::GameDataManager;

namespace
{
const engine::Color kLockedNumber = engine::Color::FromRGBA32(255, 255, 255, 90);

const char* ToString(MapField::CellState state)
{
    switch (state)
    {
    case MapField::CellState::Locked:
        return "locked";
    case MapField::CellState::Unlocked:
        return "unlocked";
    case MapField::CellState::Current:
        return "current";
    }
    return "";
}

// Finds the star by the path that MapPrefabs::LevelCellPrefab sets up, so renaming an object there
// breaks this lookup. MarkCell skips a null result.
engine::GameObject* Star(Gameplay::Cell* cell)
{
    engine::Transform* found = cell->transform()->Find("Item/star");
    return found ? found->gameObject() : nullptr;
}
} // namespace

int MapField::PageSize() const
{
    return std::max(1, maxLevelsInRow) * std::max(1, maxRows);
}

int MapField::RowLength() const
{
    // With 5 across and 8 rows, a landscape page still has 40 levels, but in rows of 8 and so 5
    // rows deep.
    const int across = std::max(1, maxLevelsInRow);
    // A wide screen takes the page with its long side across; the page stays the same levels.
    return _landscape ? std::max(across, std::max(1, maxRows)) : across;
}

void MapField::LateUpdate()
{
    // After the orientation manager has placed the field (its presets carry a width of their own): a turned
    // screen lays the page out again, and the field keeps the width of its rows.
    if (IsLandscapeScreen() != _landscape)
        SetLevels(_levels);
    else if (const auto* rect = engine::RectTransform::Of(gameObject());
             rect && _fittedWidth > 0 && std::abs(rect->rect().width - _fittedWidth) > 0.5f)
    {
        // A difference of up to half a unit is left alone, so rounding does not cause a new layout
        // frame after frame.
        FitWidth(RowLength());
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(gameObject()));
    }
}

bool MapField::IsLandscapeScreen()
{
    return GUI::Orientation::OrientationManager::DetermineCurrentOrientation() ==
           Enums::ScreenOrientation::Landscape;
}

int MapField::GetCurrentSegment(int currentLevel) const
{
    // Pages count from 1. With 64 levels a page, level 64 gives 63 / 64 + 1 = 1 and level 65 gives
    // 64 / 64 + 1 = 2.
    return (std::max(1, currentLevel) - 1) / PageSize() + 1;
}

void MapField::OnEnable()
{
    // The limits must be in place before SetLevels, which derives the page from them. Without a
    // manager or its settings the field keeps the values it has, 8 and 8 by default.
    if (const System::GameManager* manager = System::GameManager::instance();
        manager && manager->GameSettings)
    {
        maxLevelsInRow = manager->GameSettings->maxLevelsInRow;
        maxRows = manager->GameSettings->maxRows;
    }
    SetLevels(GameDataManager::LevelCount());
    // Connected on every opening: the old connections go first, so one press never starts a level twice.
    if (GUI::CustomButton* play = levelButton.Get())
    {
        play->onClick.RemoveAll(this);
        play->onClick.AddListener([] { MapStart(); }, this);
    }
    if (GUI::CustomButton* back = backButton.Get())
    {
        back->onClick.RemoveAll(this);
        back->onClick.AddListener(
            []
            {
                if (auto* loader = System::SceneLoader::instance()) loader->GoMain();
            },
            this);
    }
}

void MapField::OnDisable()
{
    Clear(false);
}

void MapField::Clear(bool now)
{
    cells.clear();
    // A page built in the same frame must not lay out beside the old one, so a rebuild destroys at once.
    for (int i = transform()->childCount() - 1; i >= 0; --i)
    {
        // Counting down keeps the remaining indices valid while DestroyImmediate takes children
        // out of the list.
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (now)
            engine::Object::DestroyImmediate(child);
        else
            engine::Object::Destroy(child);
    }
    _count = 0;
}

void MapField::SetLevels(int levels)
{
    Clear(true);
    _levels = std::max(0, levels);
    _landscape = IsLandscapeScreen();
    const int perRow = RowLength();
    const int page = PageSize();
    // Once every level is won "Level" points past the last one: the page of the last level shows instead of
    // an empty one.
    const int current = GameDataManager::GetLevelNum();
    // The upper bound is at least 1 because std::clamp needs a high bound no lower than the low
    // one. With no levels, shown is 1 and the page comes out empty.
    const int shown = std::clamp(current, 1, std::max(1, _levels));
    // With pages of 64, 100 levels and level 70 current, _start is 64 * (69 / 64) + 1 = 65, end is
    // min(128, 100) = 100 and _count is 36.
    _start = page * ((shown - 1) / page) + 1;
    const int end = std::min(_start - 1 + page, _levels);
    _count = std::max(0, end - _start + 1);
    // Rounded up: 36 cells in rows of 8 take (36 + 7) / 8 = 5 rows, the last with 4 cells. An
    // empty page gives 0 rows and a lastRow of -1.
    const int rows = std::min((_count + perRow - 1) / perRow, (page + perRow - 1) / perRow);
    lastRow = rows - 1;

    int index = 0;
    // Sized up front so that cells are stored by index. If a template is missing, the entries stay
    // empty and the marking loop skips them.
    cells.resize(static_cast<size_t>(_count));
    for (int i = 0; i < rows && rowTemplate && cellTemplate; ++i)
    {
        engine::GameObject* row = engine::Instantiate(*rowTemplate, gameObject());
        row->SetName("Row_" + std::to_string(i));
        const int previousTop = top;
        // The last row gets 20, and so does the one before it when the last is short. The value is
        // kept for the next row, whose fourth padding value depends on it: of 5 rows with a short
        // last one, rows 0 to 2 get 0 and rows 3 and 4 get 20.
        top = (i == lastRow || (i == lastRow - 1 && _count % perRow != 0)) ? 20 : 0;
        // The levels read in the language's direction: from the right in Persian, a short last row too.
        const bool rightToLeft = Localization::LocalizationManager::IsRightToLeft();
        if (auto* layout = row->GetComponent<engine::HorizontalLayoutGroup>())
        {
            layout->padding = {20, 20, static_cast<float>(top), previousTop != 0 || i == 0 ? 20.0f : 0.0f};
            if (rightToLeft) layout->childAlignment = engine::TextAnchor::MiddleRight;
        }
        for (int k = 0; k < perRow && index < _count; ++k, ++index)
        {
            engine::GameObject* go = engine::Instantiate(*cellTemplate, row);
            // Putting the new cell first reverses the row on screen, while cells still holds the
            // levels in rising order.
            if (rightToLeft) go->transform()->SetAsFirstSibling();
            auto* cell = go->GetComponent<Gameplay::Cell>();
            const int number = index + _start;
            go->SetName("Level_" + std::to_string(number));
            if (cell) cell->ClearCell();
            cells[static_cast<size_t>(k + i * perRow)] = cell;
        }
    }
    FitWidth(perRow);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(gameObject()));

    for (int k = 0; k < _count; ++k)
        if (Gameplay::Cell* cell = cells[static_cast<size_t>(k)].Get()) MarkCell(cell, k + _start, current);

    const int pageNumber = GetCurrentSegment(shown);
    engine::PlayerPrefs::SetString(System::PrefKeys::Stage, std::to_string(pageNumber));
    engine::PlayerPrefs::Save();
    // Texts with the "stage" placeholder show the new page.
    Localization::LocalizationManager::RefreshAllTexts();
}

void MapField::FitWidth(int perRow)
{
    // As wide as a full row, so the rows centre together and a short last row starts under the others.
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    // Returning early leaves _fittedWidth as it was; while it is 0, LateUpdate corrects no width.
    if (!rect || transform()->childCount() == 0) return;
    engine::Transform* row = transform()->GetChild(0);
    const auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    const auto* cell = row->childCount() > 0
                           ? row->GetChild(0)->gameObject()->GetComponent<engine::LayoutElement>()
                           : nullptr;
    if (!layout || !cell || cell->preferredWidth <= 0) return;
    // Four cells of 200 with spacing 28 and 20 of padding at both sides give 40 + 800 + 84 = 924.
    // A wider result is cut to the parent's width, and LateUpdate compares against the cut value.
    const float width =
        layout->padding.horizontal() + perRow * cell->preferredWidth + (perRow - 1) * layout->spacing;
    if (const engine::RectTransform* parent = rect->parentRect())
    {
        _fittedWidth = std::min(width, parent->rect().width);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _fittedWidth);
    }
}

void MapField::MarkCell(Gameplay::Cell* cell, int levelNumber, int current)
{
    const auto level =
        engine::AssetDatabase::Load<LevelsData::Level>(GameDataManager::LevelPath(levelNumber));
    const CellState state = StateOf(levelNumber);
    // A level whose asset does not load gets no tile and no star, though its number and button
    // still follow the state.
    if (level && state != CellState::Locked)
    {
        const bool collect =
            level->levelType && level->levelType->elevelType == Enums::ELevelType::CollectItems;
        cell->FillCell(state == CellState::Current ? mapItemTemplate[2] : mapItemTemplate[collect ? 0 : 1]);
    }
    if (engine::GameObject* star = Star(cell)) star->SetActive(level && levelNumber == current);
    if (auto* number = cell->gameObject()->GetComponentInChildren<engine::Text>(true))
    {
        number->SetText(std::to_string(levelNumber));
        number->SetColor(state == CellState::Locked ? kLockedNumber : engine::Color::White());
    }
    if (auto* button = cell->GetComponent<GUI::CustomButton>())
    {
        button->SetInteractable(state != CellState::Locked);
        // Cleared first so that marking a cell again does not stack a second tap handler. The weak
        // reference makes a tap do nothing once the field is gone.
        button->onClick.RemoveAllListeners();
        engine::WeakRef<MapField> self(this);
        button->onClick.AddListener(
            [self, levelNumber]
            {
                if (MapField* field = self.Get()) field->OpenLevel(levelNumber);
            });
    }
}

MapField::CellState MapField::StateOf(int levelNumber) const
{
    const int current = GameDataManager::GetLevelNum();
    // Once the levels are won no cell is Current: with 100 levels and current at 101, level 100 is
    // Unlocked and 101 is Locked because it exceeds _levels.
    if (levelNumber < 1 || levelNumber > _levels || levelNumber > current) return CellState::Locked;
    return levelNumber == current ? CellState::Current : CellState::Unlocked;
}

void MapField::OpenLevel(int levelNumber)
{
    // Tested again at the tap, as the button's state dates from when the page was marked.
    if (StateOf(levelNumber) == CellState::Locked) return;
    if (auto* loader = System::SceneLoader::instance()) loader->StartGameScene(levelNumber);
}

void MapField::MapStart()
{
    const int count = GameDataManager::LevelCount();
    // With no levels the minimum below would not be a level number. With 100 levels and current at
    // 101 it gives 100.
    if (count <= 0) return;
    const int number = std::min(GameDataManager::GetLevelNum(), count);
    if (auto* loader = System::SceneLoader::instance()) loader->StartGameScene(number);
}

void MapField::DumpState(nlohmann::json& state) const
{
    const int current = GameDataManager::GetLevelNum();
    state["currentLevel"] = current;
    state["page"] = GetCurrentSegment(std::clamp(current, 1, std::max(1, _levels)));
    state["pageSize"] = PageSize();
    state["rowLength"] = RowLength();
    state["firstLevel"] = _start;
    nlohmann::json list = nlohmann::json::array();
    // States are worked out afresh, not read from the cells, so the dump can differ from the
    // screen if progress has changed since the page was built.
    for (int k = 0; k < _count; ++k)
        list.push_back({{"level", k + _start}, {"state", ToString(StateOf(k + _start))}});
    state["cells"] = list;
}
} // namespace Tessel::Scripts::Map
