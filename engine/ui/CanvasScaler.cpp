/*
 * Derives a scale factor from the screen and reference sizes and hands it to the canvas on the
 * same object.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>

namespace engine
{
void CanvasScaler::SetMatchWidthOrHeight(float m)
{
    _match = std::clamp(m, 0.0f, 1.0f);
}

Vector2 CanvasScaler::ReferenceFor(const Vector2& screen) const
{
    if (!_followOrientation) return _referenceResolution;
    // A square screen counts as portrait.
    return screen.y < screen.x ? kLandscapeReference : kPortraitReference;
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const
{
    const Vector2 ref = ReferenceFor(screen);
    // Keeps the logarithms below away from zero and negative sizes.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Width ratio 1 and height ratio 2 at match 0.5 give 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * _match);
}

void CanvasScaler::Apply()
{
    if (auto* canvas = GetComponent<Canvas>())
    {
        const float f =
            ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
        // Skips the change serial and refit when nothing changed.
        if (f != canvas->scaleFactor()) canvas->SetScaleFactor(f);
    }
}

void CanvasScaler::OnEnable()
{
    Apply();
}
} // namespace engine
