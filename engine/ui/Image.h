#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine
{
// Draws a sprite (or plain colour without one) over its rectangle, tinted by its colour.
// Simple: the whole sprite stretched (or fitted, with preserveAspect). Sliced: nine-slice by the sprite's
// border. Filled: a part of the sprite by fillAmount, for progress bars (Horizontal, Vertical) and timers
// (Radial360).
class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial360,
    };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
    // 2 top, 3 left.

    const Sprite& sprite() const { return _sprite; }
    void SetSprite(const Sprite& sprite);
    Type type() const { return _type; }
    void SetType(Type t);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to [0, 1]
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v);
    // Scales the nine-slice border (border pixels per rectangle unit).
    float pixelsPerUnitMultiplier = 1.0f;

    // The sprite's pixel size (as a layout element).
    float GetPreferredSize(int axis) const override;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Populate(DrawList& list, const UiDrawContext& ctx) override;
    bool QuadsFollowState() const override { return true; }
    void DumpState(nlohmann::json& state) const override;

private:
    Sprite _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
};
} // namespace engine
