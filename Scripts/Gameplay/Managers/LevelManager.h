#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/System/CallbackList.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/pool/ObjectPool.h"
#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Prefab;
class RectTransform;
class Routine;
class Transform;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Level;
}
namespace Tessel::Scripts::Gameplay
{
class Cell;
class ILevelCountdown;
class IModeHandler;
class ItemFactory;
class Shape;
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::Managers
{
class CellDeckManager;
class FieldManager;
class TargetManager;
class TutorialManager;

// The game screen's controller: loads the level (or restores a saved Classic or Timed game), then runs the
// move cycle: after each placed piece it clears the full rows and columns with their effects, scores them,
// keeps the combo, shows the floating texts, and decides whether the game is lost or the level won. Every
// game status change goes to the state handler of the level's type.
class LevelManager : public engine::Component
{
public:
    using Line = std::vector<Cell*>;
    // Lines held across frames: a restart can destroy the grid under a running routine.
    using WeakLine = std::vector<engine::WeakRef<Cell>>;
    using LevelPtr = std::shared_ptr<LevelsData::Level>;
    using EffectPool = engine::ObjectPool<engine::WeakRef<engine::GameObject>>;

    static constexpr float kStartGameDelay = 0.5f;
    static constexpr float kLoseCheckDelay = 0.5f;
    static constexpr float kClearDelay = 0.1f;
    static constexpr float kComboTextWait = 0.5f;
    static constexpr float kTextLifetime = 0.75f;
    static constexpr float kWordLifetime = 1.5f;
    static constexpr float kExplosionLifetime = 1.5f;
    static constexpr float kFillStep = 0.01f;
    static constexpr float kScoreRise = 0.75f;
    static constexpr float kWordRise = 0.35f;
    static constexpr float kComboAbove = 0.7f;
    static constexpr const char* kBaseItemPath = "Items/ItemTemplate 0";

    int currentLevel = 0;
    const engine::Prefab* lineExplosionTemplate = nullptr;
    const engine::Prefab* comboTextTemplate = nullptr;
    engine::WeakRef<engine::Transform> pool;
    engine::WeakRef<engine::Transform> fxPool;
    int comboCounter = 0;
    int missCounter = 0;
    engine::WeakRef<engine::RectTransform> gameCanvas;
    engine::WeakRef<engine::RectTransform> shakeCanvas;
    const engine::Prefab* scoreTemplate = nullptr;
    std::vector<const engine::Prefab*> words;
    engine::WeakRef<engine::GameObject> timerPanel;
    Enums::EGameMode gameMode = Enums::EGameMode::Classic;
    LevelPtr _levelData;
    std::vector<engine::WeakRef<Cell>> emptyCells;
    // Told with the level once its grid is built: the tray's first deal and the targets hang here.
    System::CallbackList<const LevelPtr&> OnLevelLoaded;
    System::CallbackList<int> OnScored;
    System::CallbackList<> OnLose;
    engine::WeakRef<FieldManager> field;
    engine::WeakRef<CellDeckManager> cellDeck;
    engine::WeakRef<ItemFactory> itemFactory;
    engine::WeakRef<TargetManager> targetManager;
    engine::WeakRef<TutorialManager> tutorialManager;
    std::shared_ptr<EffectPool> comboTextPool;
    std::shared_ptr<EffectPool> lineExplosionPool;
    std::shared_ptr<EffectPool> scoreTextPool;
    std::shared_ptr<EffectPool> wordsPool;
    int timerDuration = 0;
    // Developer keys act only when switched on (the command line's --dev-keys and the settings' switch).
    bool developerKeys = false;

    ~LevelManager() override;

    void RestartLevel();
    void Load();
    void LoadLevel(const LevelPtr& levelData);
    void StartGame();
    void CheckLines(Shape* obj);
    engine::Routine AfterMoveProcessing(engine::WeakRef<Shape> shape, std::vector<WeakLine> lines);
    engine::Routine DestroyLines(std::vector<WeakLine> lines, engine::WeakRef<Shape> shape);
    engine::Routine CheckLose();
    // The loss check's decision: a tray piece fits somewhere (an empty tray fits nowhere).
    bool AnyShapeFits() const;
    void SetWin();
    void SetLose();
    void OnTimerExpired();
    engine::Routine EndAnimations(std::function<void()> action);
    engine::Routine FillEmptyCellsFailed();
    void ClearEmptyCells();
    void ShowComboText(int comboCount);
    engine::Vector3 GetFieldCenter();
    engine::Color GetExplosionColor(const Shape* shape) const;
    void SaveGameState();
    // Saves the Classic or Timed game while it is played or paused; a tutorial board, a lost or won game
    // and an Adventure level are not saved. True when it saved.
    bool SaveIfInPlay();
    void RestoreGameState();
    void RestoreTimedGameState();
    void PauseTimer(bool pause);
    void HandleGameStateChange(Enums::EGameState newState);

    const LevelPtr& GetCurrentLevel() const { return _levelData; }
    Enums::EGameMode GetGameMode() const { return gameMode; }
    FieldManager* GetFieldManager() const { return field.Get(); }
    TargetManager* GetTargetManager() const { return targetManager.Get(); }
    CellDeckManager* GetCellDeck() const { return cellDeck.Get(); }
    // The countdown on this object, or none.
    ILevelCountdown* timerManager() const;
    // The scene's score keeper of `mode`, or none.
    static IModeHandler* FindModeHandler(Enums::EGameMode mode);
    // How many times the game has ended (won or lost) since the last load or continue; at most one.
    int EndsSinceLoad() const { return _endsSinceLoad; }
    // The level on the board is a tutorial phase: nothing is saved or deleted for it.
    bool IsTutorialLoad() const { return _tutorialLoad; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnRestartLevelEvent();
    engine::Routine StartGameAfterDelay();
    void SubscribeTimer(bool subscribe);
    void CreatePools();
    // An effect copy from `effects`, taken now and released after `lifetime` seconds.
    engine::GameObject* TakeEffect(EffectPool* effects, float lifetime);
    void PlayLineExplosion(const Line& line, Shape* shape, int lineCount);
    void ShowScoreText(int points, const engine::Vector3& position);
    void ShowPraiseWord(const engine::Vector3& position);
    void ShakeBoard();
    void DeveloperKeys();
    void MadeUpClearingMove();
    bool SaveAllowed() const;
    // False when this load has already ended: a second loss or win report is dropped.
    bool BeginEnd(const char* what);
    // Outside Classic, whether every target will be met once the bonuses on their way have landed.
    bool WinAhead() const;

    engine::WeakRef<engine::Component> _timer;
    engine::Vector3 cachedFieldCenter{};
    bool isFieldCenterCached = false;
    bool _timerSubscribed = false;
    // Bumped by every load: routines of an earlier load stop instead of scoring into the new one.
    int _loadId = 0;
    int _endsSinceLoad = 0;
    // Clearing moves of this load whose lines are not yet cleared.
    int _clearsPending = 0;
    bool _tutorialLoad = false;
    bool _restoreAfterTutorial = false;
};
} // namespace Tessel::Scripts::Gameplay::Managers
