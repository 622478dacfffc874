#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <vector>

namespace engine
{
class Camera;
class Canvas;
class RectTransform;
class Routine;
class VirtualMouseInput;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class Cell;
class Item;
class ItemFactory;
class Shape;
namespace Managers
{
class FieldManager;
class HighlightManager;
} // namespace Managers

// Moves a tray piece onto the grid by touch, mouse or gamepad cursor. While held the piece floats above the
// pointer at the grid's cell size, tilts with the pointer's speed and keeps the placement preview up to
// date; released over a valid preview it is written into the cells, otherwise it flies back to its slot.
// One piece is dragged at a time (the preview is shared); a piece switched off mid-drag goes back unplaced.
class ShapeDraggable : public engine::Component
{
public:
    // How far above the pointer the piece is held, in the slot's UI units.
    static constexpr float verticalOffset = 300;
    // Pulled towards the viewer while held, so it draws above its neighbours.
    static constexpr float kDepthLift = 50;
    // Tilt degrees per screen unit per second of pointer speed.
    static constexpr float kTiltPerSpeed = 0.05f;
    static constexpr float kTiltResetTime = 0.3f;
    // The flight back to the slot.
    static constexpr float kReturnTime = 0.22f;
    // A blocked release still lands on the last preview while the first block is this close to it (world).
    static constexpr float kSnapReach = 1;
    static constexpr const char* kCellTag = "Cell";

    engine::Vector2 originalPosition{0, 0};
    engine::Vector2 touchOffset{0, 0};
    engine::Vector3 originalScale{1, 1, 1};
    bool isDragging = false;
    int activeTouchId = -1;
    engine::WeakRef<engine::Canvas> canvas;
    engine::WeakRef<engine::Camera> eventCamera;
    engine::WeakRef<Shape> shape;
    std::vector<engine::WeakRef<Item>> _items;
    engine::WeakRef<Managers::HighlightManager> highlightManager;
    engine::WeakRef<Managers::FieldManager> field;
    engine::WeakRef<ItemFactory> itemFactory;
    engine::WeakRef<engine::VirtualMouseInput> virtualMouseInput;
    bool wasVirtualMousePressed = false;
    float originalZPosition = 0;
    engine::Vector2 previousPosition{0, 0};
    engine::Vector2 dragVelocity{0, 0};
    float rotationSmoothing = 40;
    float maxRotationAngle = 13;

    // The three drag steps, with the pointer's screen position.
    void BeginDrag(const engine::Vector2& position);
    void HandleDrag(const engine::Vector2& position);
    // The held piece's scale in its slot: its blocks over the grid's cells one to one.
    float HeldScale() const;
    void EndDrag();
    // Handler of TimerExpired, LevelAboutToComplete and TutorialCompleted.
    void CancelDragIfActive();
    // Back to the slot at once, nothing placed.
    void CancelDragWithReturn();
    // Handler of the piece's OnShapeUpdated.
    void UpdateItems();

    // The placement test.
    bool AnyBusyCellsOrNoneCells() const;
    bool IsDistancesToHighlightedCellsTooHigh() const;
    void UpdateCellHighlights();
    Cell* GetCellUnderShape(const Item* item) const;

    bool IsDragging() const { return isDragging; }
    // True while the piece is flying back to its slot.
    bool IsReturning() const { return _returning; }
    // The drag's preview is up and would take the piece on release.
    bool IsOverValidPreview() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Contains(const engine::Vector2& screenPoint) const;
    engine::RectTransform* Rect() const;
    engine::RectTransform* SlotRect() const;
    bool Is3D() const;
    void PollTouches();
    // True when a cursor drag step ran this frame.
    bool PollVirtualMouse();
    void PollMouse();
    void ReturnToSlot(bool animate);
    void ClearPreview();
    void ReleasePreview();
    void Place(const std::vector<std::pair<Cell*, Item*>>& cells);
    engine::Routine ResetTilt();

    bool _returning = false;
    // The screen size when the drag began.
    engine::Vector2Int _dragScreen{0, 0};
};
} // namespace Tessel::Scripts::Gameplay
