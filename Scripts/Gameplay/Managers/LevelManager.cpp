/*
 * Runs a game from load to end: builds the board for a level or tutorial phase, answers each
 * placed piece and declares win or loss. A ShapePlaced event reaches CheckLines, which goes
 * straight to CheckLose or, when lines are full, through AfterMoveProcessing first. These
 * coroutines can outlive their game, so they compare the _loadId they began with after their waits
 * and stop when it has changed. _clearsPending holds back the verdict while lines are still
 * clearing, and _endsSinceLoad lets one end through. Classic and Timed games are also saved and
 * restored here.
 */
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Enums/EScreenStates.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/FX/ComboText.h"
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "Scripts/Gameplay/FX/ScoreText.h"
#include "Scripts/Gameplay/IBeforeLevelLoadable.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/ILevelLoadable.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/Gameplay/Managers/TutorialManager.h"
#include "Scripts/Gameplay/Model/ComboRules.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelStateHandler.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/DelayedCall.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using engine::PlayerPrefs;
using Enums::EGameEvent;
using Enums::EGameMode;
using Enums::EGameState;
using System::Callback;
using System::EventManager;
using System::PrefKeys;

namespace
{
// The board's shake on a clearing move.
constexpr float kShakeDuration = 0.2f;
constexpr float kShakeStrength = 35.0f;
constexpr int kShakeVibrato = 50;
constexpr float kShakeRandomness = 90.0f;
constexpr int kPoolCapacity = 10;
constexpr int kPoolMaxSize = 10000;

// The fallback is a static object, so the returned reference stays valid when there is no game
// manager or it has no settings.
const Settings::GameSettings& Settings()
{
    static const Settings::GameSettings defaults;
    const System::GameManager* manager = System::GameManager::instance();
    return manager && manager->GameSettings ? *manager->GameSettings : defaults;
}

// Coroutines keep lines in this form while they wait: a cell destroyed in the meantime reads as
// gone instead of leaving a dangling pointer. There is one entry per line, so the size still tells
// how many lines were cleared.
std::vector<LevelManager::WeakLine> Hold(const std::vector<LevelManager::Line>& lines)
{
    std::vector<LevelManager::WeakLine> held;
    held.reserve(lines.size());
    for (const auto& line : lines)
    {
        LevelManager::WeakLine weak;
        weak.reserve(line.size());
        for (Cell* cell : line)
            weak.emplace_back(cell);
        held.push_back(std::move(weak));
    }
    return held;
}

// The way back from Hold: the cells that still exist, in their old order. The result can be
// shorter than the held line, or empty, and is good only until the next wait.
LevelManager::Line Live(const LevelManager::WeakLine& line)
{
    LevelManager::Line cells;
    for (const auto& ref : line)
        if (Cell* cell = ref.Get()) cells.push_back(cell);
    return cells;
}
} // namespace

LevelManager::~LevelManager() = default;

// --- Enabling
// ------------------------------------------------------------------------------------------------

void LevelManager::OnEnable()
{
    if (auto* states = StateManager::instance()) states->SetCurrentState(Enums::EScreenStates::Game);
    EventManager::GetEvent<>(EGameEvent::RestartLevel)
        .Subscribe(Callback<>(this, &LevelManager::OnRestartLevelEvent));
    EventManager::GetEvent<Shape*>(EGameEvent::ShapePlaced)
        .Subscribe(Callback<Shape*>(this, &LevelManager::CheckLines));
    EventManager::OnGameStateChanged.Add(Callback<EGameState>(this, &LevelManager::HandleGameStateChange));

    // References already set are kept and only empty ones are searched for. This must precede
    // RestartLevel, whose Load generates the grid through `field` and drives the timer.
    if (!field) field.Reset(engine::FindObjectOfType<FieldManager>());
    if (!itemFactory) itemFactory.Reset(engine::FindObjectOfType<ItemFactory>());
    if (!cellDeck) cellDeck.Reset(engine::FindObjectOfType<CellDeckManager>());
    if (!targetManager) targetManager.Reset(engine::FindObjectOfType<TargetManager>(true));
    // The countdown is the first live component of this same object that implements
    // ILevelCountdown. It is held as a plain component, and timerManager casts it back.
    _timer.Reset(nullptr);
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<ILevelCountdown*>(c.get()) && !c->IsDestroyed())
        {
            _timer.Reset(c.get());
            break;
        }
    SubscribeTimer(true);
    CreatePools();

    // The fresh level is built before anything is restored: the restore writes saved rows over the
    // generated board, and generating afterwards would wipe them.
    RestartLevel();
    // A tutorial phase is not the saved game: that one resumes when the tutorial is over.
    if (_tutorialLoad) return;
    // Adventure has no branch here, so it starts as Load left it.
    if (gameMode == EGameMode::Timed)
        RestoreTimedGameState();
    else if (gameMode == EGameMode::Classic)
        RestoreGameState();
}

void LevelManager::OnDisable()
{
    // Undoes what OnEnable subscribed, with the same object and method pairs; a new subscription
    // there needs its counterpart here.
    EventManager::GetEvent<>(EGameEvent::RestartLevel)
        .Unsubscribe(Callback<>(this, &LevelManager::OnRestartLevelEvent));
    EventManager::GetEvent<Shape*>(EGameEvent::ShapePlaced)
        .Unsubscribe(Callback<Shape*>(this, &LevelManager::CheckLines));
    EventManager::OnGameStateChanged.Remove(Callback<EGameState>(this, &LevelManager::HandleGameStateChange));
    SubscribeTimer(false);
}

// _timerSubscribed keeps the handler on the timer at most once, however often this is called with
// the same argument. Without a timerPanel nothing is subscribed, so an expiring timer does not end
// the game.
void LevelManager::SubscribeTimer(bool subscribe)
{
    ILevelCountdown* timer = timerManager();
    if (subscribe && timer && timerPanel && !_timerSubscribed)
    {
        timer->OnTimerExpired.Add(Callback<>(this, &LevelManager::OnTimerExpired));
        _timerSubscribed = true;
    }
    else if (!subscribe && _timerSubscribed)
    {
        // The flag is cleared even when the timer component is already gone, so that the next
        // enable can subscribe to another one.
        if (timer) timer->OnTimerExpired.Remove(Callback<>(this, &LevelManager::OnTimerExpired));
        _timerSubscribed = false;
    }
}

// Null when no countdown was found or its component has been destroyed since, so callers check on
// every use.
ILevelCountdown* LevelManager::timerManager() const
{
    return dynamic_cast<ILevelCountdown*>(_timer.Get());
}

// Searches the scene on each call and returns the first handler for the mode, or null when there
// is none.
IModeHandler* LevelManager::FindModeHandler(EGameMode mode)
{
    for (IModeHandler* handler : engine::FindObjectsOfType<IModeHandler>())
        if (handler->HandledMode() == mode) return handler;
    return nullptr;
}

void LevelManager::CreatePools()
{
    // One recipe for all the effect pools: a copy is made under the given parent, switched on when
    // taken, switched off when returned and destroyed when the pool discards it.
    const auto make =
        [](std::function<const engine::Prefab*()> pick, engine::WeakRef<engine::Transform> parent)
    {
        return std::make_shared<EffectPool>(
            [pick, parent]() -> engine::WeakRef<engine::GameObject>
            {
                const engine::Prefab* prefab = pick();
                // An unset template yields an empty reference; TakeEffect then returns null and
                // the effect is simply left out.
                if (!prefab || !prefab->valid()) return {};
                engine::Transform* under = parent.Get();
                return engine::WeakRef<engine::GameObject>(
                    engine::Instantiate(*prefab, under ? under->gameObject() : nullptr));
            },
            [](engine::WeakRef<engine::GameObject>& go)
            {
                if (go) go->SetActive(true);
            },
            [](engine::WeakRef<engine::GameObject>& go)
            {
                if (go) go->SetActive(false);
            },
            [](engine::WeakRef<engine::GameObject>& go)
            {
                if (go) engine::Object::Destroy(go.Get());
            },
            true, kPoolCapacity, kPoolMaxSize);
    };
    // The lambdas read the template fields each time a new copy is needed, while the parent
    // reference is copied right now: a later change of `fxPool` or `pool` takes effect only after
    // CreatePools runs again.
    comboTextPool = make([this] { return comboTextTemplate; }, fxPool);
    lineExplosionPool = make([this] { return lineExplosionTemplate; }, pool);
    scoreTextPool = make([this] { return scoreTemplate; }, fxPool);
    // Each new word is made from a template picked at random; an empty list makes none.
    wordsPool = make(
        [this]() -> const engine::Prefab*
        {
            if (words.empty()) return nullptr;
            return words[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(words.size())))];
        },
        fxPool);
}

// --- Loading
// -------------------------------------------------------------------------------------------------

void LevelManager::OnRestartLevelEvent()
{
    RestartLevel();
    // Load, called inside RestartLevel, raises this flag only when an ordinary game follows a
    // tutorial load. A plain restart finds it false and keeps the new, empty game instead of
    // resuming the saved one.
    if (!_restoreAfterTutorial) return;
    _restoreAfterTutorial = false;
    if (gameMode == EGameMode::Timed)
        RestoreTimedGameState();
    else if (gameMode == EGameMode::Classic)
        RestoreGameState();
}

void LevelManager::RestartLevel()
{
    comboCounter = 0;
    missCounter = 0;
    // CheckLines shows the outline for a running combo, so it has to go together with the counter.
    if (FieldManager* grid = field.Get()) grid->ShowOutline(false);
    Load();
}

void LevelManager::Load()
{
    System::GameManager* manager = System::GameManager::instance();
    TutorialManager* tutorial = tutorialManager.Get();
    // Remembered before the flag is reset, because the ordinary branch below needs to know whether
    // a tutorial was on the board until now.
    const bool wasTutorial = _tutorialLoad;
    _tutorialLoad = false;
    _restoreAfterTutorial = false;
    // Completed since the mode was set (a script or another run wrote the key): never shown again.
    if (manager && manager->IsTutorialMode() && System::GameManager::IsTutorialShown())
        manager->SetTutorialMode(false);
    if (manager && manager->IsTutorialMode())
    {
        if (tutorial && !tutorial->gameObject()->activeSelf()) tutorial->gameObject()->SetActive(true);
        // The phase's level; the mode and the level number keep their values for the game that follows.
        _levelData = tutorial ? tutorial->GetLevelForPhase() : nullptr;
        _tutorialLoad = _levelData != nullptr;
        if (!_tutorialLoad)
        {
            engine::Log::Error("The tutorial has no level for its phase; the chosen mode starts instead");
            manager->SetTutorialMode(false);
        }
    }
    if (!_tutorialLoad)
    {
        // The hand and the frame of a finished tutorial go with it.
        if (tutorial && tutorial->gameObject()->activeSelf()) tutorial->gameObject()->SetActive(false);
        gameMode = System::GameDataManager::GetGameMode();
        _levelData = System::GameDataManager::GetLevel();
        // A replayed tutorial leaves the mode's saved game where it was: it resumes now.
        _restoreAfterTutorial = wasTutorial;
        // Only Adventure levels are numbered.
        if (_levelData) currentLevel = gameMode == EGameMode::Adventure ? _levelData->Number() : 0;
    }
    if (!_levelData)
    {
        engine::Log::Error("Level data is null");
        return;
    }
    // Coroutines of the previous board see a different number after their wait and stop. They then
    // never lower _clearsPending, which is why it is reset here as well. A load without level data
    // returns before this point and leaves the running game's numbers alone.
    ++_loadId;
    _endsSinceLoad = 0;
    _clearsPending = 0;

    // The level's own length, the global one when it gives none; a timed level never runs a countdown of 0.
    if (_levelData->enableTimer)
        timerDuration =
            _levelData->timerDuration > 0 ? _levelData->timerDuration : Settings().globalTimedModeSeconds;

    // The order is a contract: IBeforeLevelLoadable listeners run while the old grid still stands,
    // LoadLevel then generates the new one and raises its events, and ILevelLoadable listeners
    // come last and can read the finished board.
    for (IBeforeLevelLoadable* listener : engine::FindObjectsOfType<IBeforeLevelLoadable>())
        listener->OnLevelLoaded(*_levelData);
    LoadLevel(_levelData);
    for (ILevelLoadable* listener : engine::FindObjectsOfType<ILevelLoadable>())
        listener->OnLevelLoaded(*_levelData);

    // Every load gets its own PrepareGame, also when another load follows within the delay.
    StartCoroutine(StartGameAfterDelay());
    if (_tutorialLoad && tutorial) tutorial->StartTutorial();

    // Three cases follow: Timed only shows the panel, a level with its own timer starts a
    // countdown, and everything else stops it.
    ILevelCountdown* timer = timerManager();
    if (gameMode == EGameMode::Timed)
    {
        // The Timed mode keeps its own countdown: a load must not stop it.
        if (timerPanel) timerPanel->SetActive(timer != nullptr);
    }
    else if (_levelData->enableTimer && timer)
    {
        // The length was settled above: a level that gives 0 with a global setting of 180 starts
        // here at 180.
        timer->InitializeTimer(timerDuration);
        if (timerPanel) timerPanel->SetActive(true);
    }
    else
    {
        // A countdown left over from the previous level would otherwise run out and end a game
        // that has no time limit.
        if (timer) timer->StopTimer();
        if (timerPanel) timerPanel->SetActive(false);
    }
}

void LevelManager::LoadLevel(const LevelPtr& levelData)
{
    if (FieldManager* grid = field.Get()) grid->Generate(levelData.get());
    // The cached centre was measured on a cell of the old grid. It is dropped before the events
    // are raised, so a listener that asks for the centre already gets the new board's.
    isFieldCenterCached = false;
    EventManager::GetEvent<const LevelPtr&>(EGameEvent::LevelLoaded).Invoke(levelData);
    OnLevelLoaded.Invoke(levelData);
}

engine::Routine LevelManager::StartGameAfterDelay()
{
    co_await engine::WaitForSeconds{kStartGameDelay};
    StartGame();
}

void LevelManager::StartGame()
{
    EventManager::SetGameStatus(EGameState::PrepareGame);
    // Counts every load whose start delay has run out, tutorial phases and restarts included: a
    // stored 4 becomes 5.
    PlayerPrefs::SetInt(PrefKeys::GameCount, PlayerPrefs::GetInt(PrefKeys::GameCount, 0) + 1);
}

// --- The move cycle
// ------------------------------------------------------------------------------------------

void LevelManager::CheckLines(Shape* obj)
{
    FieldManager* grid = field.Get();
    if (!grid) return;
    const std::vector<Line> lines = grid->GetFilledLines(false, false);
    // Asked for every placement, also with 0 lines, since a move that clears nothing counts
    // towards ending the combo. The outline, sound and points below work with the counters as they
    // stand after this call.
    const bool comboEnded = Model::ComboRules::AfterPlacement(
        static_cast<int>(lines.size()), Settings().ResetComboAfterMoves, comboCounter, missCounter);
    // Nothing to clear means the verdict can start at once; otherwise AfterMoveProcessing runs
    // CheckLose itself once the lines are gone.
    if (lines.empty())
    {
        if (comboEnded) grid->ShowOutline(false);
        StartCoroutine(CheckLose());
        return;
    }
    ShakeBoard();
    // Raised before the coroutine starts and lowered after DestroyLines. A CheckLose that wakes up
    // in between leaves the verdict to the clearing move.
    ++_clearsPending;
    StartCoroutine(AfterMoveProcessing(engine::WeakRef<Shape>(obj), Hold(lines)));
    if (comboCounter > 1) grid->ShowOutline(true);
}

void LevelManager::ShakeBoard()
{
    if (engine::RectTransform* canvas = shakeCanvas.Get())
        engine::Tween::ShakePosition(canvas, kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                     false, true, engine::ShakeRandomness::Full);
}

engine::Routine LevelManager::AfterMoveProcessing(engine::WeakRef<Shape> shape, std::vector<WeakLine> lines)
{
    // The load this move belongs to; it is compared again after each wait in this routine. The
    // centre is read before the first wait, while the grid the piece was placed on is certain to
    // be there.
    const int load = _loadId;
    const engine::Vector3 center = GetFieldCenter();
    const engine::Vector3 scorePosition = center + engine::Vector3{0, kScoreRise, 0};
    const engine::Vector3 wordPosition = center + engine::Vector3{0, kWordRise, 0};
    co_await engine::WaitForSeconds{kClearDelay};
    if (load != _loadId) co_return; // restarted meanwhile: this move belongs to the old board

    // The bonuses are read while they are still in the cells, and fly while the lines burst.
    if (gameMode == EGameMode::Adventure)
        if (TargetManager* targets = targetManager.Get())
        {
            std::vector<Line> live;
            for (const WeakLine& line : lines)
                live.push_back(Live(line));
            targets->AnimateTarget(live);
        }
    // DestroyLines gets its own copy of the held lines, so `lines` is still complete for the
    // points below, even if some cells have gone.
    co_await DestroyLines(lines, shape);
    if (load != _loadId) co_return;
    // Must stay behind the load check: a new load has already set the counter to 0, and an old
    // move lowering it would leave -1 and hide the next clear from CheckLose.
    --_clearsPending;

    const int points =
        Model::ComboRules::Points(Settings().ScorePerLine, static_cast<int>(lines.size()), comboCounter);
    OnScored.Invoke(points);
    if (gameMode == EGameMode::Adventure)
        if (TargetManager* targets = targetManager.Get()) targets->UpdateScoreTarget(points);
    // From the second combo step on, the combo text comes first and the points follow after
    // kComboTextWait; below that the points appear at once.
    if (comboCounter >= 2)
    {
        ShowComboText(comboCounter);
        co_await engine::WaitForSeconds{kComboTextWait};
        if (load != _loadId) co_return;
    }
    ShowScoreText(points, scorePosition);
    // The upper bound is excluded, as the index into `words` in CreatePools requires, so the draw
    // is 0, 1 or 2 and about one clearing move in three gets a word.
    if (engine::Random::Range(0, 3) == 0) ShowPraiseWord(wordPosition);

    // A game paused or ended during the waits gets no verdict from this move.
    if (EventManager::GameStatus() != EGameState::Playing) co_return;
    co_await CheckLose();
}

engine::Routine LevelManager::DestroyLines(std::vector<WeakLine> lines, engine::WeakRef<Shape> shape)
{
    // A bigger clear sounds bigger: the combo step's clip, layered for several lines.
    if (Audio::SoundBase* sound = Audio::SoundBase::instance())
        sound->PlayLinesClearedSound(static_cast<int>(lines.size()), comboCounter);
    // Listeners hear of the clear before any cell is touched. The shape is held weakly, so they
    // must accept null.
    EventManager::GetEvent<Shape*>(EGameEvent::LineDestroyed).Invoke(shape.Get());
    std::vector<Line> live;
    live.reserve(lines.size());
    for (const WeakLine& line : lines)
        live.push_back(Live(line));
    // Marking is a pass of its own, so every cell of every line carries the mark before the first
    // one is destroyed. A cell where a full row and column cross is in both lines and gets
    // SetDestroying and DestroyCell twice, so both must bear repetition.
    for (const Line& line : live)
        for (Cell* cell : line)
            cell->SetDestroying(true);
    for (const Line& line : live)
    {
        // A line whose cells are all gone gets no burst but still counts in live.size(), the line
        // count the other bursts receive. The burst comes before DestroyCell, so it measures the
        // cells while they still stand.
        if (line.empty()) continue;
        PlayLineExplosion(line, shape.Get(), static_cast<int>(live.size()));
        for (Cell* cell : line)
            cell->DestroyCell();
    }
    co_await engine::NextFrame{};
}

void LevelManager::PlayLineExplosion(const Line& line, Shape* shape, int lineCount)
{
    engine::GameObject* copy = TakeEffect(lineExplosionPool.get(), kExplosionLifetime);
    auto* explosion = copy ? copy->GetComponent<FX::LineExplosion>() : nullptr;
    // Returning here leaks nothing: TakeEffect has already scheduled the copy's return to the
    // pool.
    if (!explosion) return;
    // Measured in the burst's own parent, which lies over the grid.
    const engine::Transform* parent = copy->transform()->parent();
    // The bounds are wanted in the local space of the burst's own parent. If that is missing or
    // not a RectTransform, the game canvas stands in.
    const auto* space = dynamic_cast<const engine::RectTransform*>(parent);
    if (!space) space = gameCanvas.Get();
    const HighlightManager::CanvasBounds bounds = HighlightManager::GetMinMaxAndSizeForCanvas(line, space);
    FX::LineMeasurement measurement;
    measurement.min = {bounds.min.x, bounds.min.y, 0};
    measurement.max = {bounds.max.x, bounds.max.y, 0};
    measurement.size = bounds.size;
    measurement.center = bounds.center;
    explosion->Play(line, shape, measurement, GetExplosionColor(shape), lineCount);
}

// Takes a copy and schedules its return after `lifetime`, so callers never release it. The pointer
// is meant for setting the effect up right away; later the same object may be serving another
// effect.
engine::GameObject* LevelManager::TakeEffect(EffectPool* effects, float lifetime)
{
    if (!effects) return nullptr;
    engine::WeakRef<engine::GameObject> copy = effects->Get();
    if (!copy) return nullptr;
    // Finds the shared pointer behind the plain one, so that the delayed return can hold the pool
    // weakly: if CreatePools has replaced the pool by then, lock() fails and nothing is released.
    // A pool missing from this list would leave `owner` empty and its copies would never come
    // back, so a new effect pool has to be added here.
    std::weak_ptr<EffectPool> owner;
    for (const auto* held : {&comboTextPool, &lineExplosionPool, &scoreTextPool, &wordsPool})
        if (held->get() == effects) owner = *held;
    engine::DelayedCall::Run(
        lifetime,
        [owner, copy]
        {
            if (auto alive = owner.lock()) alive->Release(copy);
        },
        this);
    return copy.Get();
}

void LevelManager::ShowComboText(int comboCount)
{
    // The stored best combo only rises: with 3 stored, a combo of 5 writes 5 and a later 4 changes
    // nothing. It is recorded before the text is taken, so it does not depend on a template being
    // set.
    if (PlayerPrefs::GetInt(PrefKeys::Combo, 0) < comboCount)
    {
        PlayerPrefs::SetInt(PrefKeys::Combo, comboCount);
        PlayerPrefs::Save();
    }
    engine::GameObject* text = TakeEffect(comboTextPool.get(), kTextLifetime);
    if (!text) return;
    // Above the points text that follows it, so the two never cover each other.
    text->transform()->SetPosition(GetFieldCenter() + engine::Vector3{0, kScoreRise + kComboAbove, 0});
    if (auto* combo = text->GetComponent<FX::ComboText>()) combo->SetText(comboCount);
}

void LevelManager::ShowScoreText(int points, const engine::Vector3& position)
{
    engine::GameObject* text = TakeEffect(scoreTextPool.get(), kTextLifetime);
    if (!text) return;
    text->transform()->SetPosition(position);
    if (auto* score = text->GetComponent<FX::ScoreText>()) score->ShowScore(points, position);
}

void LevelManager::ShowPraiseWord(const engine::Vector3& position)
{
    engine::GameObject* word = TakeEffect(wordsPool.get(), kWordLifetime);
    if (!word) return;
    engine::Vector3 p = position;
    if (const engine::RectTransform* canvas = gameCanvas.Get())
    {
        // Corners 0 and 2 lie opposite each other and serve as lower and upper bounds, which keeps
        // the word's position within the canvas: with an upper x of 500, a word at 620 moves to
        // 500. Its extent is not considered, so a wide word can still reach past the edge.
        engine::Vector3 corners[4];
        canvas->GetWorldCorners(corners);
        p.x = std::clamp(p.x, corners[0].x, corners[2].x);
        p.y = std::clamp(p.y, corners[0].y, corners[2].y);
    }
    word->transform()->SetPosition(p);
}

engine::Routine LevelManager::CheckLose()
{
    // Started by a move without a clear, by the end of a clearing move and by a developer key, so
    // several checks can overlap. BeginEnd makes sure only the first verdict counts.
    const int load = _loadId;
    // Only a running game waits for its win: a late check must not overwrite an ended game's status.
    if (EventManager::GameStatus() == EGameState::Playing && WinAhead())
        EventManager::SetGameStatus(EGameState::WinWaiting);
    co_await engine::WaitForSeconds{kLoseCheckDelay};
    if (load != _loadId) co_return;
    // Full lines still waiting to clear would block pieces that fit once they are gone; the clearing move
    // runs its own check when it is done.
    if (_clearsPending > 0) co_return;
    // Looks at the grid and tray as they are after the wait, not at the moment of the drop.
    const bool fits = AnyShapeFits();
    // A win goes before a loss: when the last piece meets the targets and nothing else fits, the
    // game is still won. The second wait comes on top of the first, so a win follows two
    // kLoseCheckDelay after the check began.
    if (WinAhead())
    {
        co_await engine::WaitForSeconds{kLoseCheckDelay};
        if (load != _loadId) co_return;
        SetWin();
        co_await engine::NextFrame{};
        co_return;
    }
    if (!fits) SetLose();
    co_await engine::NextFrame{};
}

bool LevelManager::WinAhead() const
{
    // Classic never wins by targets, so CheckLose can only end it with a loss.
    if (gameMode == EGameMode::Classic) return false;
    const TargetManager* targets = targetManager.Get();
    return targets && targets->WillLevelBeComplete();
}

bool LevelManager::AnyShapeFits() const
{
    const FieldManager* grid = field.Get();
    const CellDeckManager* tray = cellDeck.Get();
    // False is read as a loss by CheckLose. A tray without pieces gives the same answer, so its
    // new pieces must be in place before the check's delay is over.
    if (!grid || !tray) return false;
    const Model::Board board = grid->GetBoard();
    for (const Shape* shape : tray->GetShapes())
    {
        std::vector<engine::Vector2Int> blocks;
        for (const Item* item : shape->GetActiveItems())
            if (item) blocks.push_back(item->GetPosition());
        // A piece that fits only over disabled cells can never be dropped: it does not keep the game going.
        if (board.DropsAnywhere(Model::Piece::FromBlocks(blocks))) return true;
    }
    return false;
}

// Both ends pass through here and the first one wins: if the timer expires while CheckLose is
// waiting to declare a win, whichever arrives second is logged and refused. Load opens the way
// again for the next game.
bool LevelManager::BeginEnd(const char* what)
{
    if (_endsSinceLoad > 0)
    {
        engine::Log::Info(std::string("LevelManager: the game has already ended; ") + what + " ignored");
        return false;
    }
    ++_endsSinceLoad;
    return true;
}

void LevelManager::SetWin()
{
    if (!BeginEnd("win")) return;
    // Winning level 7 unlocks level 8. This precedes the status change, so whoever reacts to
    // PreWin finds the next level already open.
    System::GameDataManager::UnlockLevel(currentLevel + 1);
    EventManager::SetGameStatus(EGameState::PreWin);
}

void LevelManager::SetLose()
{
    if (!BeginEnd("loss")) return;
    // A lost game must not be resumed at the next start, so its save goes before anyone hears of
    // the loss.
    if (gameMode == EGameMode::Classic || gameMode == EGameMode::Timed) System::GameState::Delete(gameMode);
    OnLose.Invoke();
    EventManager::SetGameStatus(EGameState::PreFailed);
}

void LevelManager::OnTimerExpired()
{
    // Asks TargetsMet, not WinAhead's WillLevelBeComplete, and applies no mode check. Without a
    // target manager, running out of time is a loss.
    const TargetManager* targets = targetManager.Get();
    if (targets && targets->TargetsMet())
        SetWin();
    else
        SetLose();
}

void LevelManager::HandleGameStateChange(EGameState newState)
{
    // A continued game can end once more.
    if (newState == EGameState::Playing) _endsSinceLoad = 0;
    // The remaining reaction to a state belongs to the level type: its handler receives the state
    // and this manager. Without a level, a type or a handler nothing more happens.
    if (!_levelData || !_levelData->levelType) return;
    if (const auto& handler = _levelData->levelType->stateHandler) handler->HandleState(newState, *this);
}

engine::Routine LevelManager::EndAnimations(std::function<void()> action)
{
    const int load = _loadId;
    co_await FillEmptyCellsFailed();
    // A restart during the fill starts a new game: the old one's offer must not appear over it.
    if (load == _loadId && action) action();
}

engine::Routine LevelManager::FillEmptyCellsFailed()
{
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->fillEmpty.Get());
    const auto base = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(kBaseItemPath);
    // Kept as a member, so that ClearEmptyCells can later undo exactly the cells this fill has
    // touched.
    emptyCells.clear();
    if (const FieldManager* grid = field.Get())
        for (Cell* cell : grid->GetEmptyCells())
            emptyCells.emplace_back(cell);
    // The loop runs over a copy, because it waits between cells: another fill started meanwhile
    // would clear and refill `emptyCells`, and iterators into it would be invalid.
    const std::vector<engine::WeakRef<Cell>> cells = emptyCells;
    for (const auto& ref : cells)
    {
        if (Cell* cell = ref.Get()) cell->FillCellFailed(base);
        // Waited for every entry, including cells that have gone, so 30 empty cells take at least
        // 30 times kFillStep.
        co_await engine::WaitForSeconds{kFillStep};
    }
}

void LevelManager::ClearEmptyCells()
{
    // The list itself is left as it is; the next fill replaces it.
    for (const auto& ref : emptyCells)
        if (Cell* cell = ref.Get()) cell->ClearCell();
}

engine::Vector3 LevelManager::GetFieldCenter()
{
    if (isFieldCenterCached) return cachedFieldCenter;
    // The middle is the cell at half the rows and columns, by integer division: on a 9 by 9 board
    // cell (4, 4) is the exact centre, while on 8 by 8 it is also (4, 4), half a cell past it.
    cachedFieldCenter = {};
    if (const FieldManager* grid = field.Get())
        if (grid->Rows() > 0 && grid->Columns() > 0)
            if (const Cell* cell = grid->GetCell(grid->Rows() / 2, grid->Columns() / 2))
                cachedFieldCenter = cell->transform()->position();
    // Set even when no cell was found: the zero vector then stays the answer until LoadLevel
    // clears the flag.
    isFieldCenterCached = true;
    return cachedFieldCenter;
}

engine::Color LevelManager::GetExplosionColor(const Shape* shape) const
{
    // The choices run from most to least specific: the single colour, the first block of the piece
    // with a template, the base item, then white. A factory without a colour falls through to the
    // piece.
    if (_levelData && _levelData->levelType && _levelData->levelType->singleColorMode)
        if (ItemFactory* factory = itemFactory.Get())
            if (auto kind = factory->GetOneColor()) return kind->overlayColor;
    if (shape)
        for (const Item* item : shape->GetActiveItems())
            if (item && item->itemTemplate) return item->itemTemplate->overlayColor;
    const auto base = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(kBaseItemPath);
    return base ? base->overlayColor : engine::Color::White();
}

// --- Saving
// --------------------------------------------------------------------------------------------------

bool LevelManager::SaveAllowed() const
{
    // Adventure games and tutorial phases are never saved. The saves on application pause and quit
    // ask this and need the Playing status; SaveIfInPlay also accepts a paused game.
    return !_tutorialLoad && (gameMode == EGameMode::Classic || gameMode == EGameMode::Timed) &&
           EventManager::GameStatus() == EGameState::Playing;
}

bool LevelManager::SaveIfInPlay()
{
    const EGameState status = EventManager::GameStatus();
    const bool inPlay =
        status == EGameState::Playing || status == EGameState::Pause || status == EGameState::Paused;
    if (_tutorialLoad || !inPlay || (gameMode != EGameMode::Classic && gameMode != EGameMode::Timed))
        return false;
    // True tells that a save was asked for, not that one was written: SaveGameState returns
    // quietly when the mode has no handler.
    SaveGameState();
    return true;
}

void LevelManager::OnApplicationPause(bool paused)
{
    // The save does not look at `paused`, so coming back to a running game saves too; only the
    // timer tells the two apart.
    if (SaveAllowed()) SaveGameState();
    PauseTimer(paused);
}

void LevelManager::OnApplicationQuit()
{
    if (SaveAllowed()) SaveGameState();
}

void LevelManager::PauseTimer(bool pause)
{
    if (ILevelCountdown* timer = timerManager()) timer->PauseTimer(pause);
}

void LevelManager::SaveGameState()
{
    const FieldManager* grid = field.Get();
    if (gameMode == EGameMode::Timed)
    {
        // Scores and remaining time live in the mode's handler. Without one nothing is written,
        // and an earlier save stays as it was.
        IModeHandler* handler = FindModeHandler(EGameMode::Timed);
        if (!handler) return;
        System::TimedGameState state;
        state.score = handler->GetScore();
        state.bestScore = handler->GetBestScore();
        state.remainingTime = static_cast<float>(handler->GetRemainingTime());
        state.gameStatus = EventManager::GameStatus();
        System::GameState::Save(&state, grid);
    }
    else if (gameMode == EGameMode::Classic)
    {
        IModeHandler* handler = FindModeHandler(EGameMode::Classic);
        if (!handler) return;
        System::ClassicGameState state;
        state.score = handler->GetScore();
        state.bestScore = handler->GetBestScore();
        state.gameStatus = EventManager::GameStatus();
        // The best score only ever rises: a handler that knows less than the store must not lower it.
        if (state.bestScore > PlayerPrefs::GetInt(PrefKeys::HighScore, 0))
        {
            PlayerPrefs::SetInt(PrefKeys::HighScore, state.bestScore);
            PlayerPrefs::Save();
        }
        System::GameState::Save(&state, grid);
    }
}

void LevelManager::RestoreGameState()
{
    // No save, or a state of another type, gives null here, and the new game set up by
    // RestartLevel goes on.
    const auto saved =
        std::dynamic_pointer_cast<System::ClassicGameState>(System::GameState::Load(EGameMode::Classic));
    if (!saved) return;
    if (IModeHandler* handler = FindModeHandler(EGameMode::Classic))
        handler->SetScores(saved->score, saved->bestScore);
    // A save without rows brings back the scores only and leaves the generated board.
    if (!saved->levelRows.empty())
        if (FieldManager* grid = field.Get()) grid->RestoreFromState(&saved->levelRows);
}

void LevelManager::RestoreTimedGameState()
{
    // Without a saved game the Timed handler has already started the new game's countdown.
    const auto saved =
        std::dynamic_pointer_cast<System::TimedGameState>(System::GameState::Load(EGameMode::Timed));
    if (!saved) return;
    engine::Log::Info("Restoring timed game state with " + std::to_string(saved->levelRows.size()) + " rows");
    IModeHandler* handler = FindModeHandler(EGameMode::Timed);
    // Without a handler nothing is restored, not even the board, whereas Classic restores its rows
    // in any case.
    if (!handler) return;
    // Scores and rows go in first, so that ResumeGame at the end starts the countdown on a
    // complete game.
    handler->SetScores(saved->score, saved->bestScore);
    if (!saved->levelRows.empty())
    {
        if (FieldManager* grid = field.Get())
        {
            engine::Log::Info("Restoring field state from saved state");
            grid->RestoreFromState(&saved->levelRows);
        }
        else
            engine::Log::Error("Could not find FieldManager component to restore field state");
    }
    // The handler owns the Timed length: it gives the saved time back, or the whole length when none is left.
    handler->ResumeGame();
}

// --- Developer keys
// ------------------------------------------------------------------------------------------

void LevelManager::Update()
{
    DeveloperKeys();
}

void LevelManager::DeveloperKeys()
{
    if (!developerKeys) return;
    const System::GameManager* manager = System::GameManager::instance();
    const auto& debug = manager ? manager->debugSettings : nullptr;
    // Settings can switch the keys off, but missing settings do not: the default bindings are used
    // then.
    if (debug && !debug->enableHotkeys) return;
    const Settings::DebugSettings defaults;
    const Settings::DebugSettings& keys = debug ? *debug : defaults;
    using engine::Input;
    if (Input::GetKeyDown(keys.Win)) SetWin();
    if (Input::GetKeyDown(keys.Lose)) SetLose();
    if (Input::GetKeyDown(engine::KeyCode::Space)) MadeUpClearingMove();
    if (Input::GetKeyDown(keys.UpdateDeck))
        if (CellDeckManager* tray = cellDeck.Get())
        {
            // The decks are emptied first, so the fill finds every slot free.
            tray->ClearCellDecks();
            tray->FillCellDecks(nullptr);
        }
    if (Input::GetKeyDown(engine::KeyCode::A)) StartCoroutine(CheckLose());
    if (Input::GetKeyDown(engine::KeyCode::R))
        if (System::GameManager* gm = System::GameManager::instance()) gm->RestartLevel();
}

void LevelManager::MadeUpClearingMove()
{
    FieldManager* grid = field.Get();
    if (!grid || grid->Rows() == 0) return;
    const auto base = engine::AssetDatabase::Load<LevelsData::ItemTemplate>(kBaseItemPath);
    Line row;
    for (int c = 0; c < grid->Columns(); ++c)
        if (Cell* cell = grid->GetCell(0, c))
        {
            // Busy and disabled cells keep their content but still join the row, so they are
            // cleared with it.
            if (!cell->busy && !cell->IsDisabled()) cell->FillCell(base);
            row.push_back(cell);
        }
    // This move does not pass through CheckLines, so the counter, outline, shake and
    // _clearsPending are handled by hand. The combo rules are not asked either: every press raises
    // the combo by one.
    ++comboCounter;
    grid->ShowOutline(true);
    Shape* shape = nullptr;
    CellDeckManager* tray = cellDeck.Get();
    ItemFactory* factory = itemFactory.Get();
    if (tray && factory)
        if (engine::GameObject* object = tray->TakeShapeObject())
        {
            shape = factory->CreateRandomShape(nullptr, object);
            if (shape && !row.empty()) object->transform()->SetPosition(row.front()->transform()->position());
        }
    ShakeBoard();
    ++_clearsPending;
    StartCoroutine(AfterMoveProcessing(engine::WeakRef<Shape>(shape), Hold({row})));
    // The coroutine holds the shape only weakly and its later steps accept a null shape; the
    // burst's colour then falls back to the base item unless the level has a single colour.
    if (shape) engine::Object::Destroy(shape->gameObject());
}

void LevelManager::DumpState(nlohmann::json& state) const
{
    state["gameStatus"] = std::string(Enums::ToString(EventManager::GameStatus()));
    state["gameMode"] = std::string(Enums::ToString(gameMode));
    state["currentLevel"] = currentLevel;
    state["level"] = _levelData ? _levelData->path() : std::string();
    state["comboCounter"] = comboCounter;
    state["missCounter"] = missCounter;
    state["timerDuration"] = timerDuration;
    state["endsSinceLoad"] = _endsSinceLoad;
    state["developerKeys"] = developerKeys;
    // "score" and "bestScore" are written only when the mode has a handler, so a reader must allow
    // for their absence.
    if (const IModeHandler* handler = FindModeHandler(gameMode))
    {
        state["score"] = handler->GetScore();
        state["bestScore"] = handler->GetBestScore();
    }
}
} // namespace Tessel::Scripts::Gameplay::Managers
