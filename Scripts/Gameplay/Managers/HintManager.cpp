/*
 * Turns the live scene into a model position, asks the look-ahead player for a drop and paints
 * that drop on the board as a placement preview. FindHint gathers grid, tray, targets, counters
 * and score into a Model::Game; ShowHint asks for it only in a running game, charges the price and
 * then draws. The preview is shared with dragging, so a hint is drawn only while no piece claims
 * it. Update forgets the shown hint once a drag owns the preview or the preview is empty, and
 * polls the key.
 */
#include "Scripts/Gameplay/Managers/HintManager.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace Tessel::Scripts::Gameplay::Managers
{
namespace
{
constexpr float kHintAlpha = 0.5f;

// Searches the scene only while the reference reads empty, so a found object is reused until it is
// gone. The result can still be null, and callers must check it.
template <class T> T* Find(engine::WeakRef<T>& ref)
{
    if (!ref) ref.Reset(engine::FindObjectOfType<T>(true));
    return ref.Get();
}

std::vector<engine::Vector2Int> Positions(const Shape& shape)
{
    std::vector<engine::Vector2Int> out;
    for (const Item* item : shape.GetActiveItems())
        if (item) out.push_back(item->GetPosition());
    return out;
}
} // namespace

// Zero means free: that is the answer without a game manager or settings, and also for a negative
// setting, which the clamp raises to 0.
int HintManager::Price() const
{
    const System::GameManager* manager = System::GameManager::instance();
    return manager && manager->GameSettings ? std::max(0, manager->GameSettings->hintPrice) : 0;
}

std::optional<Model::Bot::Choice> HintManager::FindHint() const
{
    // The query is const, but Find stores what it finds in the member references; the cast allows
    // that caching.
    auto* self = const_cast<HintManager*>(this);
    const FieldManager* grid = Find(self->field);
    const CellDeckManager* deck = Find(self->tray);
    // Only the grid and the tray are indispensable. Without a level manager the setup keeps its
    // default mode and the counters and score go in as 0; without a target manager there are no
    // targets.
    if (!grid || !deck) return std::nullopt;

    // The position as the rules see it: the tray's pieces are the setup's layouts, slot by slot.
    auto setup = std::make_shared<Model::GameSetup>();
    const LevelManager* level = Find(self->levelManager);
    if (level) setup->mode = level->GetGameMode();
    // A bonus kind is the index of its asset path in bonusKinds: with the paths {a, b}, a bonus of
    // path b gives 1. No bonus, or one that no target asks for, gives -1.
    const auto kindOf = [&](const LevelsData::BonusItemTemplate* bonus)
    {
        if (!bonus) return -1;
        const auto it = std::find(setup->bonusKinds.begin(), setup->bonusKinds.end(), bonus->path());
        return it == setup->bonusKinds.end() ? -1 : static_cast<int>(it - setup->bonusKinds.begin());
    };
    // Targets must be read before the board and the tray: they fill bonusKinds, and against an
    // empty list every bonus below would come out as -1.
    if (const TargetManager* running = Find(self->targets))
        for (const LevelsData::Target& target : running->WantedTargets())
        {
            Model::GameSetup::Target t;
            t.amount = target.amount;
            // A bonus item decides first, then the exact type: a class derived from
            // ScoreTargetScriptable, or a missing kind, ends up as kNeverCounted.
            const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
            if (kind && kind->bonusItem)
            {
                // Two targets for the same bonus share one kind, because the path is added only
                // when the lookup fails.
                if (kindOf(kind->bonusItem.get()) < 0) setup->bonusKinds.push_back(kind->bonusItem->path());
                t.kind = kindOf(kind->bonusItem.get());
            }
            else if (kind && typeid(*kind) == typeid(LevelsData::ScoreTargetScriptable))
                t.kind = Model::GameSetup::Target::kScoreTarget;
            else
                t.kind = Model::GameSetup::Target::kNeverCounted;
            setup->targets.push_back(t);
        }

    const Model::Board board = grid->GetBoard();
    // Stored row by row: with 8 columns, row 2, column 3 is index 2 * 8 + 3 = 19. Cells left at -1
    // carry no bonus that counts.
    std::vector<int> bonus(static_cast<size_t>(board.Rows() * board.Columns()), -1);
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Columns(); ++c)
            if (const Cell* cell = grid->GetCell(r, c); cell && cell->HasBonusItem())
                bonus[static_cast<size_t>(r * board.Columns() + c)] = kindOf(cell->GetBonusItem().get());

    // An empty deck still gets an entry, so that an index here equals the index in cellDecks;
    // ShowHint uses the hint's slot to index that list.
    std::vector<std::optional<Model::Game::TrayPiece>> slots;
    for (const auto& ref : deck->cellDecks)
    {
        const CellDeck* slot = ref.Get();
        const Shape* shape = slot ? slot->shape.Get() : nullptr;
        if (!shape)
        {
            slots.emplace_back();
            continue;
        }
        Model::GameSetup::Layout layout;
        layout.piece = Model::Piece::FromBlocks(Positions(*shape));
        Model::Game::TrayPiece piece;
        // Read before the push_back below, so it is the index this piece's layout is about to get:
        // 0 for the first piece.
        piece.layout = static_cast<int>(setup->layouts.size());
        const auto& items = shape->GetActiveItems();
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k] && items[k]->HasBonusItem())
                piece.bonuses.emplace_back(static_cast<int>(k), kindOf(items[k]->bonusItemTemplate.get()));
        setup->layouts.push_back(std::move(layout));
        slots.push_back(piece);
    }
    // Stays 0 when there is no level manager or no handler for its mode.
    int score = 0;
    if (level)
        if (const IModeHandler* keeper = LevelManager::FindModeHandler(level->GetGameMode()))
            score = keeper->GetScore();
    const Model::Game game =
        Model::Game::Position(setup, board, std::move(bonus), std::move(slots),
                              level ? level->comboCounter : 0, level ? level->missCounter : 0, score);
    return Model::Bot::LookAhead(game);
}

bool HintManager::ShowHint()
{
    if (System::EventManager::GameStatus() != Enums::EGameState::Playing)
    {
        _result = "not playing";
        return false;
    }
    // The drop is looked for before the price is charged, so a position without a fitting piece is
    // refused while the coins are still untouched.
    const std::optional<Model::Bot::Choice> hint = FindHint();
    if (!hint)
    {
        _result = "no move";
        return false;
    }
    const int price = Price();
    if (price > 0)
    {
        Data::ResourceObject* coins = Data::ResourceManager::Find(System::PrefKeys::Coins);
        if (!coins || !coins->IsEnough(price) || !coins->Consume(price))
        {
            _result = "not enough coins";
            return false;
        }
    }
    HighlightManager* preview = Find(highlights);
    const FieldManager* grid = Find(field);
    const CellDeckManager* deck = Find(tray);
    const CellDeck* slot = deck ? deck->cellDecks[static_cast<size_t>(hint->slot)].Get() : nullptr;
    Shape* shape = slot ? slot->shape.Get() : nullptr;
    if (!preview || !grid || !shape || preview->Owner()) return false;

    // The blocks over their squares, first block first, as a drag would show them.
    const Model::Piece piece = Model::Piece::FromBlocks(Positions(*shape));
    // Entries of an earlier hint go first; otherwise its squares would stay in the preview next to
    // the new ones.
    preview->ClearAllHighlights();
    for (Item* item : shape->GetActiveItems())
    {
        if (!item) continue;
        // The hint's row and column are where the piece's smallest y and x go. With minX 2 and
        // minY 1, a block at x 3, y 2 hinted at row 4, column 5 lands in row 4 + 2 - 1 = 5, column
        // 5 + 3 - 2 = 6.
        const engine::Vector2Int p = item->GetPosition();
        if (Cell* cell = grid->GetCell(hint->row + p.y - piece.minY, hint->column + p.x - piece.minX))
        {
            preview->HighlightCell(cell, item);
            // No piece is held over a hint: its squares show clearer than a drag's faint preview.
            if (engine::CanvasGroup* look = cell->group.Get()) look->SetAlpha(kHintAlpha);
        }
    }
    // The line preview takes the factory's single colour in one-colour mode, otherwise that of the
    // piece's first block; it stays null when neither is there.
    std::shared_ptr<LevelsData::ItemTemplate> color;
    const ItemFactory* factory = engine::FindObjectOfType<ItemFactory>();
    if (factory && factory->_oneColorMode)
        color = const_cast<ItemFactory*>(factory)->GetOneColor();
    else if (!shape->GetActiveItems().empty() && shape->GetActiveItems().front())
        color = shape->GetActiveItems().front()->itemTemplate;
    preview->HighlightFill(grid->GetFilledLines(true, true), color);
    _shown = hint;
    ++_used;
    _result = "shown";
    engine::Log::Info("Hint: slot " + std::to_string(hint->slot) + " at row " + std::to_string(hint->row) +
                      ", column " + std::to_string(hint->column));
    return true;
}

// `highlights` is read without a search, because a hint can be on show only after ShowHint has
// found the preview.
void HintManager::Update()
{
    // A drag takes the preview over: the hint is no longer on show.
    if (_shown)
        if (const HighlightManager* preview = highlights.Get();
            !preview || preview->Owner() || !preview->HasHighlightedCells())
            _shown.reset();
    // Comes after the check above, so a hint shown in this frame is first judged in the next
    // Update.
    if (engine::Input::GetKeyDown(key)) ShowHint();
}

void HintManager::DumpState(nlohmann::json& state) const
{
    state["hintShown"] = _shown.has_value();
    // The "hint" entry exists only while a hint is on show; readers should look at "hintShown"
    // first.
    if (_shown) state["hint"] = {{"slot", _shown->slot}, {"row", _shown->row}, {"column", _shown->column}};
    state["hintPrice"] = Price();
    state["hintsUsed"] = _used;
    state["hintResult"] = _result;
}
} // namespace Tessel::Scripts::Gameplay::Managers
