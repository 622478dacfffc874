#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/routine/RoutineHandle.h"
#include <memory>
#include <vector>

namespace engine
{
class Routine;
class Transform;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Level;
class ShapeTemplate;
} // namespace Tessel::Scripts::LevelsData
namespace Tessel::Scripts::Settings
{
class TutorialSettings;
}
namespace Tessel::Scripts::Gameplay
{
class Shape;
namespace FX
{
class Outline;
}
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::Managers
{
class CellDeckManager;
class FieldManager;

// The first-run tutorial: a few small levels (phases), each dealt its own three pieces, with a hand that
// shows the drag from the tray to the gap (ending where the finger lets the piece fall into it) and a pulsing
// frame around the line to fill. Each clearing move ends a phase; after the last one the tutorial is marked
// done and the chosen mode starts.
class TutorialManager : public engine::Component
{
public:
    static constexpr float kBoundsDelay = 0.1f;
    static constexpr float kHandTravel = 1.0f;
    static constexpr float kHandRest = 0.5f;
    static constexpr float kNextPhaseDelay = 0.5f;
    // The frame reaches this far past the cells on each side, in the UI root's units (half of it per side).
    static constexpr float kFrameMargin = 50.0f;
    static constexpr const char* kFrameColor = "#609FFF";

    // The phases' levels and pieces; read from "Settings/TutorialSettings" when first needed unless set.
    mutable std::shared_ptr<Settings::TutorialSettings> tutorialSettings;
    engine::WeakRef<CellDeckManager> cellDeckManager;
    engine::WeakRef<FieldManager> field;
    engine::WeakRef<engine::Transform> handSprite;
    std::vector<std::shared_ptr<LevelsData::ShapeTemplate>> tutorialShapesQueue;
    int currentPhase = 0;
    engine::WeakRef<FX::Outline> outline;
    engine::Vector3 deckPosition{};
    engine::Vector3 centerPosition{};
    bool subscribed = false;

    // The level of the current phase, or none past the last phase or without settings.
    std::shared_ptr<LevelsData::Level> GetLevelForPhase() const;
    int PhaseCount() const;
    void StartTutorial();
    void FillCellDecks();
    void OnShapePlaced(Shape* obj);
    void OnLineDestroyed(Shape* obj);
    void CheckPhase(int phase);
    void EndTutorial();
    void StartHandAnimation();
    void StopHandAnimation();
    bool IsHandMoving() const { return _handRoutine.IsRunning(); }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Settings::TutorialSettings* Phases() const;
    engine::Routine DelayedNextPhase();
    engine::Routine DelayedBoundsCalculation();
    engine::Routine HandRoutine();
    void Subscribe(bool on);
    // The piece the hand starts from: the middle slot's, else the first one the tray holds.
    Shape* HandShape() const;
    // Where the hand points: the middle of the marked line's free cells (where the piece goes).
    bool TargetPosition(engine::Vector3& at, float& blockSize) const;
    // How far above the finger a held piece rides, in world units.
    float DragLift() const;

    engine::RoutineHandle _handRoutine;
    // Bumped by every start and end: a bounds routine of an earlier phase does nothing.
    int _startId = 0;
    bool _ending = false;
};
} // namespace Tessel::Scripts::Gameplay::Managers
