/*
 * Leads the player through the tutorial phase by phase: it deals the phase's pieces, moves a hand
 * from a piece to the gap it should fill, and frames the line to complete. StartTutorial sets up
 * the phase in currentPhase; placing a piece hides the hand, and clearing a line advances the
 * phase and, after a delay, restarts the level or ends the tutorial. Two fields guard the delayed
 * steps: _startId makes a waiting setup stale, and _ending blocks a second advance until the next
 * StartTutorial.
 */
#include "Scripts/Gameplay/Managers/TutorialManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Settings/TutorialSettings.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/Utils/LayoutUtils.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using Enums::EGameEvent;
using System::Callback;
using System::EventManager;

namespace
{
bool InTutorialMode()
{
    const System::GameManager* gm = System::GameManager::instance();
    // Without a GameManager the answer is false, so nothing gets subscribed.
    return gm && gm->IsTutorialMode();
}

// Midpoint of the cell's bounds, with the cell's width handed back through `side`: corners (2, 4)
// and (4, 6) give (3, 5) and a side of 2.
engine::Vector3 Centre(const Cell* cell, float& side)
{
    engine::Vector2 a, b;
    cell->GetBounds(a, b);
    side = b.x - a.x;
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0};
}
} // namespace

void TutorialManager::Awake()
{
    Phases();
}

const Settings::TutorialSettings* TutorialManager::Phases() const
{
    // Read when first asked (the game screen opens, or a dump asks), not while the menu is being built.
    if (!tutorialSettings)
        tutorialSettings =
            engine::AssetDatabase::Load<Settings::TutorialSettings>("Settings/TutorialSettings");
    // An empty result is not remembered: the next call tries to load again.
    return tutorialSettings.get();
}

void TutorialManager::OnEnable()
{
    // References that are already set are kept; the scene is searched only for empty ones.
    if (!cellDeckManager) cellDeckManager.Reset(engine::FindObjectOfType<CellDeckManager>());
    if (!field) field.Reset(engine::FindObjectOfType<FieldManager>());
    // The mode is read once per enabling, so it has to be switched on before this object is
    // enabled for placed pieces and cleared lines to be heard.
    if (InTutorialMode()) Subscribe(true);
}

void TutorialManager::OnDisable()
{
    Subscribe(false);
    _handRoutine.Reset();
}

// The flag keeps the two subscriptions paired, so EndTutorial can drop them and the OnDisable that
// follows finds nothing left to remove.
void TutorialManager::Subscribe(bool on)
{
    auto& placed = EventManager::GetEvent<Shape*>(EGameEvent::ShapePlaced);
    auto& destroyed = EventManager::GetEvent<Shape*>(EGameEvent::LineDestroyed);
    if (on && !subscribed)
    {
        placed.Subscribe(Callback<Shape*>(this, &TutorialManager::OnShapePlaced));
        destroyed.Subscribe(Callback<Shape*>(this, &TutorialManager::OnLineDestroyed));
        subscribed = true;
    }
    else if (!on && subscribed)
    {
        placed.Unsubscribe(Callback<Shape*>(this, &TutorialManager::OnShapePlaced));
        destroyed.Unsubscribe(Callback<Shape*>(this, &TutorialManager::OnLineDestroyed));
        subscribed = false;
    }
}

int TutorialManager::PhaseCount() const
{
    const Settings::TutorialSettings* settings = Phases();
    return settings ? static_cast<int>(settings->tutorialLevels.size()) : 0;
}

std::shared_ptr<LevelsData::Level> TutorialManager::GetLevelForPhase() const
{
    // This check also covers missing settings: PhaseCount is then 0, every phase is out of range,
    // and Phases() is not dereferenced below.
    if (currentPhase < 0 || currentPhase >= PhaseCount()) return nullptr;
    return Phases()->tutorialLevels[static_cast<size_t>(currentPhase)];
}

void TutorialManager::StartTutorial()
{
    _ending = false;
    // Makes any setup still waiting from an earlier start give up when it wakes.
    ++_startId;
    // The tray is filled before the delayed setup starts, because that setup looks for a piece in
    // it to point at.
    FillCellDecks();
    StartCoroutine(DelayedBoundsCalculation());
}

void TutorialManager::FillCellDecks()
{
    CellDeckManager* tray = cellDeckManager.Get();
    // Emptied before the early return, so without a tray or settings OnShapePlaced has no leftover
    // piece to deal.
    tutorialShapesQueue.clear();
    const Settings::TutorialSettings* settings = Phases();
    if (!tray || !settings) return;
    const auto& shapes = settings->tutorialShapes;
    // A short or missing slice deals what there is; nothing is read past the list's end.
    const size_t first =
        static_cast<size_t>(std::max(0, currentPhase)) * Settings::TutorialSettings::kShapesPerPhase;
    for (size_t k = first; k < shapes.size() && k < first + Settings::TutorialSettings::kShapesPerPhase; ++k)
        if (shapes[k]) tutorialShapesQueue.push_back(shapes[k]);
    tray->ClearCellDecks();
    tray->FillCellDecksWithShapes(tutorialShapesQueue);
}

Shape* TutorialManager::HandShape() const
{
    const CellDeckManager* tray = cellDeckManager.Get();
    if (!tray) return nullptr;
    const auto& decks = tray->cellDecks;
    // The second slot is preferred; if it is missing or empty, the first slot that holds a piece
    // is used.
    if (decks.size() > 1)
        if (const CellDeck* middle = decks[1].Get(); middle && !middle->IsEmpty()) return middle->shape.Get();
    for (const auto& ref : decks)
        if (const CellDeck* deck = ref.Get(); deck && !deck->IsEmpty()) return deck->shape.Get();
    return nullptr;
}

// Finds where the piece should land: the average centre of the tutorial line's free cells, so free
// cells centred at x = 1, 2 and 3 give x = 2. On false, `at` is left unchanged.
bool TutorialManager::TargetPosition(engine::Vector3& at, float& blockSize) const
{
    const FieldManager* grid = field.Get();
    if (!grid) return false;
    engine::Vector3 sum{};
    int count = 0;
    for (const Cell* cell : grid->GetTutorialLine())
        if (!cell->busy)
        {
            sum += Centre(cell, blockSize);
            ++count;
        }
    if (count > 0)
    {
        at = sum / static_cast<float>(count);
        return true;
    }
    // A phase without a gap: the grid's centre.
    const Cell* centre = grid->GetCenterCell();
    if (!centre) return false;
    at = Centre(centre, blockSize);
    return true;
}

// The drag offset turned into world units by the scale of the first deck that exists; 0 when there
// is no tray or deck.
float TutorialManager::DragLift() const
{
    const CellDeckManager* tray = cellDeckManager.Get();
    if (!tray) return 0;
    for (const auto& ref : tray->cellDecks)
        if (const CellDeck* deck = ref.Get())
            return ShapeDraggable::verticalOffset * deck->transform()->lossyScale().y;
    return 0;
}

engine::Routine TutorialManager::DelayedBoundsCalculation()
{
    const int start = _startId;
    co_await engine::WaitForSeconds{kBoundsDelay};
    // The phase may have been restarted, cleared or ended during the wait; going on would show the
    // hand and frame for an outdated board.
    if (start != _startId || _ending) co_return;

    float blockSize = 0;
    engine::Vector3 target{};
    const Shape* shape = HandShape();
    engine::Vector3 from{};
    int blocks = 0;
    if (shape)
        for (const Item* item : shape->GetActiveItems())
        {
            from += item->transform()->position();
            ++blocks;
        }
    // The block count is tested first, so a missing or empty piece neither moves the hand nor
    // causes a division by zero below.
    if (blocks > 0 && TargetPosition(target, blockSize))
    {
        // The finger goes from the middle of the piece to where it must be let go: a held piece rides above
        // the finger by the drag's lift, so the finger stops that far below the gap.
        deckPosition = from / static_cast<float>(blocks);
        centerPosition = target - engine::Vector3{0, DragLift(), 0};
        StartHandAnimation();
    }
    else
        engine::Log::Warning("Tutorial: no piece in the tray to point at");

    // The frame does not depend on the hand: it is shown even when there was no piece to point at.
    FX::Outline* frame = outline.Get();
    const FieldManager* grid = field.Get();
    if (!frame || !grid) co_return;
    frame->gameObject()->SetActive(true);
    const auto* parent = frame->transform()->parent();
    // The bounds are measured against the frame's parent, the space its position is given in; root
    // is null when that parent is not a RectTransform.
    const auto* root = parent ? dynamic_cast<const engine::RectTransform*>(parent) : nullptr;
    const Utils::LayoutUtils::CanvasBounds bounds =
        Utils::LayoutUtils::GetMinMaxAndSizeForCanvas(grid->GetTutorialLine(), root);
    engine::Color color = engine::Color::White();
    engine::Color::TryParseHtml(kFrameColor, color);
    frame->Play({bounds.center.x, bounds.center.y, 0},
                {bounds.size.x + kFrameMargin, bounds.size.y + kFrameMargin}, color);
}

void TutorialManager::StartHandAnimation()
{
    engine::Transform* hand = handSprite.Get();
    if (!hand) return;
    hand->gameObject()->SetActive(true);
    // Two routines would both set the hand's position, so the old one is stopped before a new one
    // starts.
    if (_handRoutine.IsRunning()) StopCoroutine(_handRoutine);
    _handRoutine = StartCoroutine(HandRoutine());
}

void TutorialManager::StopHandAnimation()
{
    if (_handRoutine.IsRunning()) StopCoroutine(_handRoutine);
    _handRoutine.Reset();
    if (engine::Transform* hand = handSprite.Get()) hand->gameObject()->SetActive(false);
}

engine::Routine TutorialManager::HandRoutine()
{
    // Repeats the trip until it is stopped or the hand is gone. The hand is looked up again after
    // each wait, since it may be destroyed while the routine is suspended.
    while (true)
    {
        engine::Transform* hand = handSprite.Get();
        if (!hand) co_return;
        hand->SetPosition(deckPosition);
        float elapsed = 0;
        while (elapsed < kHandTravel)
        {
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
            // The clamp keeps a long frame from carrying the hand past its goal: at half of
            // kHandTravel t is 0.5, and beyond the full time it stays 1.
            const float t = std::clamp(elapsed / kHandTravel, 0.0f, 1.0f);
            if (engine::Transform* h = handSprite.Get())
                h->SetPosition(deckPosition + t * (centerPosition - deckPosition));
        }
        if (engine::Transform* h = handSprite.Get()) h->SetPosition(centerPosition);
        co_await engine::WaitForSeconds{kHandRest};
    }
}

void TutorialManager::OnShapePlaced(Shape* /*obj*/)
{
    StopHandAnimation();
    CellDeckManager* tray = cellDeckManager.Get();
    // The hand is hidden even when there is nothing to deal, so this check comes after
    // StopHandAnimation.
    if (!tray || tutorialShapesQueue.empty()) return;
    // The tray has emptied the piece's slot already: it subscribed first (this layer wakes after it).
    tray->AddShapeToFreeCell(tutorialShapesQueue.front());
}

void TutorialManager::OnLineDestroyed(Shape* /*obj*/)
{
    // One clearing move ends one phase, whatever the number of lines; a second report while ending is
    // the same move.
    if (_ending) return;
    // Set before the delay begins, so that further reports during it cannot advance currentPhase
    // again.
    _ending = true;
    ++currentPhase;
    StartCoroutine(DelayedNextPhase());
}

engine::Routine TutorialManager::DelayedNextPhase()
{
    co_await engine::WaitForSeconds{kNextPhaseDelay};
    // currentPhase has already been advanced: with 3 phases, clearing the last one (index 2) makes
    // it 3 and ends the tutorial.
    if (currentPhase >= PhaseCount())
        EndTutorial();
    else
        CheckPhase(currentPhase);
}

void TutorialManager::CheckPhase(int phase)
{
    // Phase 0 is the starting phase and needs no restart to be reached.
    if (phase <= 0) return;
    if (System::GameManager* manager = System::GameManager::instance()) manager->RestartLevel();
}

void TutorialManager::EndTutorial()
{
    // Cancels a setup that is still waiting, which could otherwise bring the hand and frame back.
    ++_startId;
    System::GameManager::SetTutorialCompleted();
    StopHandAnimation();
    if (FX::Outline* frame = outline.Get()) frame->gameObject()->SetActive(false);
    System::GameManager* manager = System::GameManager::instance();
    // Has to precede the event: TimerManager answers it by starting its held countdown, and would
    // wait again if tutorial mode were still on.
    if (manager) manager->SetTutorialMode(false);
    EventManager::GetEvent<>(EGameEvent::TutorialCompleted).Invoke();
    // Done before the restart, so that pieces and lines of the normal game are not taken for
    // tutorial moves.
    Subscribe(false);
    if (manager) manager->RestartLevel();
    currentPhase = 0;
    _ending = false;
    // Comes last, once the state is ready for another run from phase 0; deactivating also leads to
    // OnDisable, which drops the hand routine's handle.
    gameObject()->SetActive(false);
}

void TutorialManager::DumpState(nlohmann::json& state) const
{
    state["currentPhase"] = currentPhase;
    // Counting the phases can load the settings if nothing has asked for them yet.
    state["phases"] = PhaseCount();
    state["queue"] = static_cast<int>(tutorialShapesQueue.size());
    state["subscribed"] = subscribed;
    const engine::Transform* hand = handSprite.Get();
    // Reports real visibility: a hand that is switched on under an inactive parent counts as
    // hidden.
    state["handVisible"] = hand && hand->gameObject()->activeInHierarchy();
    state["handMoving"] = _handRoutine.IsRunning();
    const FX::Outline* frame = outline.Get();
    state["frameVisible"] = frame && frame->gameObject()->activeInHierarchy();
    if (hand)
    {
        const engine::Vector3 p = hand->position();
        state["handPosition"] = {p.x, p.y};
    }
}
} // namespace Tessel::Scripts::Gameplay::Managers
