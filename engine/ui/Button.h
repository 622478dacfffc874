#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine
{
// A click list on a selectable: a press and release on the button (no drag) while interactable calls onClick.
class Button : public Selectable, public IPointerClickHandler
{
public:
    Signal<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks from code (automation, keyboard shortcuts), with the same interactable rule.
    void Press();
};
} // namespace engine
