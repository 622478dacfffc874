/*
 * Puts a Text on the object that RectPlacement::Stretch gives for the parent, then sets it up
 * through the ordinary setters, so layout and rasterising wait for the first draw.
 */
#include "engine/text/TextLabel.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
Text* TextLabel::Centred(GameObject* parent, const std::string& text, float fontSize, const Color& color)
{
    auto* label = RectPlacement::Stretch("Label", parent)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}
} // namespace engine
