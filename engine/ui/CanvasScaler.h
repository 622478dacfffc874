#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
// Scales its canvas from a reference resolution to the screen. The scale factor blends the width ratio and
// the height ratio in log space: matchWidthOrHeight 0 follows the width, 1 the height. With
// followOrientation, the reference is portraitReference when the screen is taller than wide, else
// landscapeReference.
class CanvasScaler : public Component
{
public:
    static constexpr Vector2 kPortraitReference{1080, 1920};
    static constexpr Vector2 kLandscapeReference{1920, 1080};

    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& r) { _referenceResolution = r; }
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);
    bool followOrientation() const { return _followOrientation; }
    void SetFollowOrientation(bool v) { _followOrientation = v; }

    // The reference resolution in use for a screen of that size.
    Vector2 ReferenceFor(const Vector2& screenSize) const;
    // The scale factor for a screen of that size (1 when any side is zero).
    float ScaleFactorFor(const Vector2& screenSize) const;
    // Applies ScaleFactorFor(current screen) to the canvas on this object.
    void Apply();

protected:
    void OnEnable() override;

private:
    Vector2 _referenceResolution = kPortraitReference;
    float _match = 0.5f;
    bool _followOrientation = true;
};
} // namespace engine
