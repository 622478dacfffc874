#pragma once
#include "engine/ui/GridLayoutGroup.h"
#include <vector>

namespace Tessel::Scripts::Utils::CommonUI
{
// A grid whose children sit along a cubic Bézier curve (the first four control points, in the layout's own
// space), each turned along the curve. With fewer points it is a plain grid.
class BezierGridLayout : public engine::GridLayoutGroup
{
public:
    std::vector<engine::Vector3> controlPoints;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    engine::Vector3 GetPointOnBezierCurve(float t) const;
    // Unit direction of the curve at t; zero where it does not move.
    engine::Vector3 GetTangentOnBezierCurve(float t) const;
    // Where along the curve (0 to 1) child i of n sits, for the layout's width; none when it cannot say.
    bool ChildParameter(int i, int n, float& t) const;

private:
    void CalculatePositions();
};
} // namespace Tessel::Scripts::Utils::CommonUI
