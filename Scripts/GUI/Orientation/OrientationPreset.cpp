/*
 * Turns an authored preset into the configuration that gets applied, converting the Euler rotation
 * to a quaternion and leaving the name behind.
 */
#include "Scripts/GUI/Orientation/OrientationPreset.h"

namespace Tessel::Scripts::GUI::Orientation
{
ObjectConfiguration OrientationPreset::ToObjectConfiguration() const
{
    ObjectConfiguration c;
    c.position = position;
    c.rotation = engine::MathUtil::Euler(rotationEuler);
    c.scale = scale;
    c.anchorMin = anchorMin;
    c.anchorMax = anchorMax;
    c.pivot = pivot;
    c.sizeDelta = sizeDelta;
    c.anchoredPosition = anchoredPosition;
    c.fillParent = fillParent;
    c.width = width;
    c.height = height;
    // An object without a rectangle still falls back to world placement.
    c.isUiRect = true;
    return c;
}
} // namespace Tessel::Scripts::GUI::Orientation
