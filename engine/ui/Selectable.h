#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine
{

// Base of the interactive widgets: the interactable switch and the colour tint of the target graphic per
// state (normal, highlighted under the pointer, pressed, disabled). A widget is interactable when its own
// flag and every opacity group above it allow it.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,
    };
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic.Reset(g); }

    SelectionState currentSelectionState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool _hovered = false;
    bool _pressed = false;

private:
    bool _interactable = true;
    mutable uint64_t _groupsAsked = 0;
    mutable bool _groupsInteractable = true;
    WeakRef<Graphic> _targetGraphic;
    Color _shownTint = Color::White();
};
} // namespace engine
