#pragma once
#include "engine/core/Math.h"
#include "engine/tween/ShakeRandomness.h"
#include "engine/tween/TweenCore.h"
#include <functional>
#include <vector>

namespace engine
{
// Punches and shakes: offsets around the start value that end exactly on it.
class OffsetTween : public TweenCore
{
public:
    struct Punch
    {
        Vector3 amount;
        int vibrato = 10;
        float elasticity = 1;
    };
    struct Shake
    {
        Vector3 strength;
        int vibrato = 10;
        float randomness = 90;
        bool fadeOut = true;
        ShakeRandomness mode = ShakeRandomness::Full;
    };

    OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Punch& punch,
                bool snapping);
    OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Shake& shake,
                bool snapping);

    void Release() override;
    // The offset at eased progress `e` (0 and 1 give zero).
    Vector3 OffsetAt(float e) const;

protected:
    Ease DefaultEase() const override { return Ease::Linear; }
    void ReadStart() override;
    void Render(float fromPos, float toPos, int loopIndex, bool fire) override;

private:
    void BuildShakePath();

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    bool _isShake;
    Punch _punch;
    Shake _shake;
    bool _snapping;
    Vector3 _start{0};
    std::vector<Vector3> _points; // shake waypoints, first and last zero
};
} // namespace engine
