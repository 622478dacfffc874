#include "Scripts/Gameplay/ShapeDraggable.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Enums/EGameState.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/CellDeck.h"
#include "Scripts/Gameplay/DeckPrefabs.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTween.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
using Enums::EGameEvent;
using Enums::EGameState;
using Managers::FieldManager;
using Managers::HighlightManager;
using System::EventManager;

namespace
{
constexpr EGameEvent kCancellingEvents[] = {EGameEvent::TimerExpired, EGameEvent::LevelAboutToComplete,
                                            EGameEvent::TutorialCompleted};

System::Callback<> CancelCallback(ShapeDraggable* self)
{
    return {self, &ShapeDraggable::CancelDragIfActive};
}

System::Callback<> ItemsCallback(ShapeDraggable* self)
{
    return {self, &ShapeDraggable::UpdateItems};
}

bool InputAccepted()
{
    const EGameState status = EventManager::GameStatus();
    return status == EGameState::Playing || status == EGameState::Tutorial;
}

// The root canvas above `go`, the one whose camera draws the piece.
engine::Canvas* RootCanvas(const engine::GameObject* go)
{
    engine::Canvas* found = nullptr;
    for (const engine::GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<engine::Canvas>()) found = c;
    return found;
}
} // namespace

void ShapeDraggable::OnEnable()
{
    if (!itemFactory) itemFactory.Reset(engine::FindObjectOfType<ItemFactory>());
    if (!highlightManager) highlightManager.Reset(engine::FindObjectOfType<HighlightManager>());
    if (!field) field.Reset(engine::FindObjectOfType<FieldManager>());
    if (!virtualMouseInput) virtualMouseInput.Reset(engine::FindObjectOfType<engine::VirtualMouseInput>());
    shape.Reset(gameObject()->GetComponent<Shape>());
    if (Shape* s = shape.Get()) s->OnShapeUpdated.Add(ItemsCallback(this));
    UpdateItems();
    engine::Canvas* root = RootCanvas(gameObject());
    canvas.Reset(root);
    eventCamera.Reset(root ? root->eventCamera() : nullptr);
    for (EGameEvent e : kCancellingEvents)
        EventManager::GetEvent<>(e).Subscribe(CancelCallback(this));
}

void ShapeDraggable::OnDisable()
{
    for (EGameEvent e : kCancellingEvents)
        EventManager::GetEvent<>(e).Unsubscribe(CancelCallback(this));
    if (Shape* s = shape.Get()) s->OnShapeUpdated.Remove(ItemsCallback(this));
    // A piece switched off mid-drag (restart, redeal, screen switch) goes back unplaced: the grid it was
    // over may be gone or about to be rebuilt.
    if (isDragging) CancelDragWithReturn();
    // Back in the pool the piece lies flat whatever it was doing.
    if (engine::Transform* t = transform())
    {
        engine::TweenManager::Kill(t);
        t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
    _returning = false;
    wasVirtualMousePressed = false;
}

void ShapeDraggable::UpdateItems()
{
    _items.clear();
    if (const Shape* s = shape.Get())
        for (Item* item : s->GetActiveItems())
            _items.emplace_back(item);
}

engine::RectTransform* ShapeDraggable::Rect() const
{
    return engine::RectTransform::Of(this);
}

engine::RectTransform* ShapeDraggable::SlotRect() const
{
    engine::Transform* parent = transform()->parent();
    return parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
}

bool ShapeDraggable::Is3D() const
{
    const System::GameManager* manager = System::GameManager::instance();
    return manager && manager->is3D;
}

bool ShapeDraggable::Contains(const engine::Vector2& screenPoint) const
{
    const engine::RectTransform* rect = Rect();
    return rect &&
           engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera.Get());
}

void ShapeDraggable::Update()
{
    // Taken off the tray this frame (a redeal without pooling destroys it at the frame's end).
    if (gameObject()->isPendingDestroy())
    {
        if (isDragging) CancelDragWithReturn();
        return;
    }
    // The layout moved under the finger (a rotation, a resized window): the piece goes home rather than
    // landing where the old layout had the cells.
    if (isDragging && _dragScreen != engine::Vector2Int(engine::Screen::width(), engine::Screen::height()))
    {
        CancelDragWithReturn();
        return;
    }
    if (!InputAccepted())
    {
        // Input is not ours while the game is paused or over: a held piece goes home rather than landing
        // later on a release nobody saw.
        if (isDragging) CancelDragWithReturn();
        wasVirtualMousePressed = false;
        return;
    }
    PollTouches();
    const bool cursorStep = PollVirtualMouse();
    if (!cursorStep) PollMouse();

    // Safety net: a pointer drag whose button is no longer held anywhere ends.
    if (isDragging && activeTouchId == -1)
    {
        const engine::VirtualMouseInput* input = virtualMouseInput.Get();
        const engine::VirtualMouse* cursor = input ? input->virtualMouse() : nullptr;
        const bool mouseHeld = engine::Input::mousePresent() && engine::Input::GetMouseButton(0);
        const bool cursorHeld = cursor && cursor->leftButton();
        if (!mouseHeld && !cursorHeld) EndDrag();
    }
}

void ShapeDraggable::PollTouches()
{
    if (!engine::Input::touchSupported()) return;
    const auto& touches = engine::Input::touches();
    if (!isDragging)
    {
        for (const engine::Touch& touch : touches)
        {
            if (touch.phase != engine::TouchPhase::Began || !Contains(touch.position)) continue;
            BeginDrag(touch.position);
            if (isDragging) activeTouchId = touch.fingerId;
            break;
        }
        return;
    }
    if (activeTouchId == -1) return;
    for (const engine::Touch& touch : touches)
    {
        if (touch.fingerId != activeTouchId) continue;
        HandleDrag(touch.position);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            EndDrag();
        return;
    }
    EndDrag(); // the finger is gone
}

bool ShapeDraggable::PollVirtualMouse()
{
    const engine::VirtualMouseInput* input = virtualMouseInput.Get();
    const engine::VirtualMouse* cursor = input ? input->virtualMouse() : nullptr;
    if (!cursor) return false;
    const bool pressed = cursor->leftButton();
    const engine::Vector2 p = cursor->position();
    bool stepped = false;
    if (activeTouchId == -1)
    {
        if (pressed && !wasVirtualMousePressed)
        {
            if (isDragging)
            {
                HandleDrag(p);
                stepped = true;
            }
            else if (Contains(p))
            {
                BeginDrag(p);
                stepped = isDragging;
            }
        }
        else if (pressed && wasVirtualMousePressed)
        {
            if (isDragging)
            {
                HandleDrag(p);
                stepped = true;
            }
        }
        else if (!pressed && wasVirtualMousePressed && isDragging)
        {
            EndDrag();
            stepped = true;
        }
    }
    wasVirtualMousePressed = pressed;
    return stepped;
}

void ShapeDraggable::PollMouse()
{
    if (activeTouchId != -1 || !engine::Input::mousePresent()) return;
    const engine::Vector2 p = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !isDragging)
    {
        if (Contains(p)) BeginDrag(p);
    }
    else if (engine::Input::GetMouseButton(0) && isDragging)
        HandleDrag(p);
    else if (engine::Input::GetMouseButtonUp(0) && isDragging)
        EndDrag();
}

void ShapeDraggable::BeginDrag(const engine::Vector2& position)
{
    if (isDragging) return;
    // The preview is shared: a second finger cannot take a second piece.
    if (HighlightManager* hm = highlightManager.Get(); hm && !hm->TryClaim(this)) return;
    engine::Transform* t = transform();
    engine::RectTransform* rect = Rect();
    if (!rect) return;

    // Grabbed while growing into its slot or flying back to it: the rest pose is the slot's, not the
    // pose of this instant.
    const bool wasReturning = _returning;
    engine::TweenManager::Kill(t);
    _returning = false;
    if (wasReturning)
    {
        rect->SetAnchoredPosition(originalPosition);
        t->SetLocalScale(originalScale);
    }
    else
    {
        originalPosition = rect->anchoredPosition();
        const bool inSlot = t->parent() && t->parent()->gameObject()->GetComponent<CellDeck>();
        originalScale = inSlot ? engine::Vector3(CellDeck::kTrayScale) : t->localScale();
        originalZPosition = t->localPosition().z;
    }

    isDragging = true;
    _dragScreen = {engine::Screen::width(), engine::Screen::height()};
    t->SetAsLastSibling();
    // Above the other slots too, so the held piece never passes under a neighbour.
    if (engine::Transform* slot = t->parent()) slot->SetAsLastSibling();
    t->SetLocalScale({1, 1, 1});
    engine::Vector3 local = t->localPosition();
    local.z = originalZPosition - kDepthLift;
    t->SetLocalPosition(local);

    touchOffset = {0, 0};
    if (engine::RectTransform* slot = SlotRect())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(slot, position, eventCamera.Get(),
                                                                         touchOffset);
    previousPosition = position;
    dragVelocity = {0, 0};
}

void ShapeDraggable::HandleDrag(const engine::Vector2& position)
{
    if (!isDragging) return;
    engine::Transform* t = transform();
    engine::RectTransform* rect = Rect();
    if (!rect) return;

    if (const float s = HeldScale(); s > 0) t->SetLocalScale({s, s, 1});

    engine::Vector2 q{0, 0};
    if (engine::RectTransform* slot = SlotRect();
        slot && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(slot, position,
                                                                                 eventCamera.Get(), q))
        rect->SetAnchoredPosition(originalPosition + q - touchOffset + engine::Vector2{0, verticalOffset});

    const float dt = engine::Time::deltaTime();
    dragVelocity = dt > 0 ? (position - previousPosition) / dt : engine::Vector2{0, 0};
    previousPosition = position;

    const float m = maxRotationAngle;
    const engine::Quaternion target =
        engine::MathUtil::Euler({std::clamp(kTiltPerSpeed * dragVelocity.y, -m, m),
                                 std::clamp(-kTiltPerSpeed * dragVelocity.x, -m, m), 0});
    if (!Is3D())
        t->SetLocalRotation(
            glm::slerp(t->localRotation(), target, std::clamp(dt * rotationSmoothing, 0.0f, 1.0f)));

    HighlightManager* hm = highlightManager.Get();
    if (!hm) return;
    if (!AnyBusyCellsOrNoneCells())
        UpdateCellHighlights();
    else if (IsDistancesToHighlightedCellsTooHigh())
        hm->ClearAllHighlights();
    // Otherwise the last valid preview stays: the piece is held within reach of it.
}

Cell* ShapeDraggable::GetCellUnderShape(const Item* item) const
{
    if (!item) return nullptr;
    const engine::Vector3 p = item->transform()->position();
    engine::BoxHitArea* area = engine::Physics2D::OverlapPoint({p.x, p.y}, kCellTag);
    if (!area || !area->gameObject()->CompareTag(kCellTag)) return nullptr;
    return area->gameObject()->GetComponent<Cell>();
}

float ShapeDraggable::HeldScale() const
{
    const FieldManager* grid = field.Get();
    if (!grid || grid->GetCellSize() <= 0) return 0;
    // Blocks as far apart as the cells' centres, measured in the world: cells are spaced wider than their
    // side, and the tray and the board are scaled apart in landscape. Blocks closer than the cells would
    // share one under them.
    const engine::Transform* parent = transform()->parent();
    const float parentScale = parent ? parent->lossyScale().x : 1.0f;
    const Cell* a = grid->Columns() > 1 ? grid->GetCell(0, 0) : nullptr;
    const Cell* b = grid->Columns() > 1 ? grid->GetCell(0, 1) : nullptr;
    if (a && b && parentScale > 0)
    {
        const float pitch = glm::distance(a->transform()->position(), b->transform()->position());
        if (pitch > 0) return pitch / (DeckPrefabs::kBlockSpacing * parentScale);
    }
    return grid->GetCellSize() / DeckPrefabs::kBlockSpacing;
}

bool ShapeDraggable::AnyBusyCellsOrNoneCells() const
{
    for (const auto& ref : _items)
    {
        const Item* item = ref.Get();
        if (!item) continue;
        const Cell* cell = GetCellUnderShape(item);
        if (!cell || cell->busy || cell->isDestroying) return true;
    }
    return false;
}

bool ShapeDraggable::IsDistancesToHighlightedCellsTooHigh() const
{
    const HighlightManager* hm = highlightManager.Get();
    if (!hm || hm->highlightedCells.empty()) return false;
    const Cell* first = hm->highlightedCells.front().cell.Get();
    const Item* block = _items.empty() ? nullptr : _items.front().Get();
    if (!first || !block) return true; // a preview on a vanished grid is out of reach
    return glm::distance(block->transform()->position(), first->transform()->position()) > kSnapReach;
}

void ShapeDraggable::UpdateCellHighlights()
{
    HighlightManager* hm = highlightManager.Get();
    if (!hm) return;
    FieldManager* grid = field.Get();
    std::vector<std::pair<Cell*, Item*>> drop;
    drop.reserve(_items.size());
    for (const auto& ref : _items)
        if (Item* item = ref.Get())
            if (Cell* cell = GetCellUnderShape(item)) drop.emplace_back(cell, item);
    // Two blocks over one cell is no place for the piece: it would land a block short.
    for (size_t i = 0; i < drop.size(); ++i)
        for (size_t j = i + 1; j < drop.size(); ++j)
            if (drop[i].first == drop[j].first)
            {
                hm->ClearAllHighlights();
                return;
            }
    // Most drag frames keep the piece over the same cells: with the preview up, the grid reads the same
    // full lines as it would after a rebuild, so an unchanged preview is left as it is.
    if (grid && hm->Shows(drop, grid->GetFilledLines(true, true))) return;

    hm->ClearAllHighlights();
    for (const auto& [cell, item] : drop)
        hm->HighlightCell(cell, item);

    std::shared_ptr<LevelsData::ItemTemplate> color;
    ItemFactory* factory = itemFactory.Get();
    if (factory && factory->_oneColorMode)
        color = factory->GetColor();
    else if (const Item* first = _items.empty() ? nullptr : _items.front().Get())
        color = first->itemTemplate;
    if (grid) hm->HighlightFill(grid->GetFilledLines(true, true), color);
}

bool ShapeDraggable::IsOverValidPreview() const
{
    const HighlightManager* hm = highlightManager.Get();
    return isDragging && hm && hm->Owner() == this && !hm->GetHighlightedCells().empty();
}

void ShapeDraggable::EndDrag()
{
    if (!isDragging) return;
    isDragging = false;
    activeTouchId = -1;
    engine::Transform* t = transform();
    engine::Vector3 local = t->localPosition();
    local.z = originalZPosition;
    t->SetLocalPosition(local);
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResetTilt());

    HighlightManager* hm = highlightManager.Get();
    std::vector<std::pair<Cell*, Item*>> cells =
        hm ? hm->GetHighlightedCells() : std::vector<std::pair<Cell*, Item*>>{};
    // The preview only ever holds cells that were free when it was made; one that is filled or being cleared
    // now, or a preview short of the piece's blocks, is not a place to land.
    const bool valid =
        !cells.empty() &&
        std::all_of(cells.begin(), cells.end(),
                    [](const auto& e) { return e.first && !e.first->busy && !e.first->isDestroying; });
    if (!valid)
    {
        ReturnToSlot(true);
        ClearPreview();
        return;
    }
    Place(cells);
}

void ShapeDraggable::Place(const std::vector<std::pair<Cell*, Item*>>& cells)
{
    ReleasePreview();
    System::HapticFeedback::TriggerHapticFeedback(System::HapticFeedback::HapticForce::Light);
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->placeShape.Get());
    for (const auto& [cell, item] : cells)
    {
        cell->FillCell(item ? item->itemTemplate : nullptr, true);
        cell->AnimateFill();
        if (item && item->HasBonusItem()) cell->SetBonus(item->bonusItemTemplate);
    }
    EventManager::GetEvent<Shape*>(EGameEvent::ShapePlaced).Invoke(shape.Get());
}

void ShapeDraggable::CancelDragIfActive()
{
    if (isDragging) CancelDragWithReturn();
}

void ShapeDraggable::CancelDragWithReturn()
{
    ReturnToSlot(false);
    if (!Is3D()) transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    engine::Vector3 local = transform()->localPosition();
    local.z = originalZPosition;
    transform()->SetLocalPosition(local);
    ClearPreview();
    isDragging = false;
    // A cancelled touch drag leaves no finger bound to the piece.
    activeTouchId = -1;
}

void ShapeDraggable::ReturnToSlot(bool animate)
{
    engine::Transform* t = transform();
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    engine::TweenManager::Kill(t);
    if (!animate || !gameObject()->activeInHierarchy())
    {
        _returning = false;
        rect->SetAnchoredPosition(originalPosition);
        t->SetLocalScale(originalScale);
        return;
    }
    _returning = true;
    engine::UiTween::AnchorMove(rect, originalPosition, kReturnTime).SetEase(engine::Ease::OutCubic);
    engine::Tween::Scale(t, originalScale, kReturnTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [self = engine::WeakRef<ShapeDraggable>(this)]
            {
                if (ShapeDraggable* s = self.Get()) s->_returning = false;
            });
}

void ShapeDraggable::ClearPreview()
{
    if (HighlightManager* hm = highlightManager.Get())
    {
        // Only the piece that owns the preview may undo it; another piece's preview is not ours to clear.
        if (hm->Owner() == nullptr || hm->Owner() == this)
        {
            hm->ClearAllHighlights();
            hm->OnDragEndedWithoutPlacement();
        }
    }
    ReleasePreview();
}

void ShapeDraggable::ReleasePreview()
{
    if (HighlightManager* hm = highlightManager.Get()) hm->Release(this);
}

engine::Routine ShapeDraggable::ResetTilt()
{
    const engine::Quaternion from = transform()->localRotation();
    float elapsed = 0;
    while (elapsed < kTiltResetTime)
    {
        if (!Is3D())
            transform()->SetLocalRotation(
                glm::slerp(from, engine::Quaternion(1, 0, 0, 0), elapsed / kTiltResetTime));
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (!Is3D()) transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

void ShapeDraggable::DumpState(nlohmann::json& state) const
{
    state["dragging"] = isDragging;
    state["touchId"] = activeTouchId;
    state["overValidPreview"] = IsOverValidPreview();
    state["returning"] = _returning;
}
} // namespace Tessel::Scripts::Gameplay
