/*
 * Turns clicks of pointer button 0 and calls from code into onClick, both through the same enabled
 * and interactable check.
 */
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace engine
{
void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button != 0) return;
    Press();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
} // namespace engine
