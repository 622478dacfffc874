/*
 * Places a grid's children along a cubic curve. Each layout pass runs the base grid first and
 * CalculatePositions after it, so the curve's positions replace those the grid has just set.
 * ChildParameter turns a child's index into a curve parameter, from which the point and the
 * tangent give its position and rotation.
 */
#include "Scripts/Utils/CommonUI/BezierGridLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/RectTransform.h"
#include <cmath>
#include <glm/geometric.hpp>

namespace Tessel::Scripts::Utils::CommonUI
{
using engine::Vector3;

void BezierGridLayout::CalculateLayoutInputHorizontal()
{
    GridLayoutGroup::CalculateLayoutInputHorizontal();
    CalculatePositions();
}

void BezierGridLayout::CalculateLayoutInputVertical()
{
    GridLayoutGroup::CalculateLayoutInputVertical();
    CalculatePositions();
}

void BezierGridLayout::SetLayoutHorizontal()
{
    GridLayoutGroup::SetLayoutHorizontal();
    CalculatePositions();
}

void BezierGridLayout::SetLayoutVertical()
{
    GridLayoutGroup::SetLayoutVertical();
    CalculatePositions();
}

Vector3 BezierGridLayout::GetPointOnBezierCurve(float t) const
{
    if (controlPoints.size() < 4) return {0, 0, 0};
    const float u = 1 - t;
    return u * u * u * controlPoints[0] + 3 * u * u * t * controlPoints[1] +
           3 * u * t * t * controlPoints[2] + t * t * t * controlPoints[3];
}

Vector3 BezierGridLayout::GetTangentOnBezierCurve(float t) const
{
    // A forward difference over 0.01 stands in for the exact derivative. At t = 1 it samples 1.01,
    // which works because the polynomial isn't clamped and simply runs on past the last point.
    const Vector3 d = GetPointOnBezierCurve(t + 0.01f) - GetPointOnBezierCurve(t);
    const float length = glm::length(d);
    return length <= 1e-5f ? Vector3(0, 0, 0) : d / length;
}

bool BezierGridLayout::ChildParameter(int i, int n, float& t) const
{
    engine::RectTransform* rect = rectTransform();
    if (!rect || n <= 0) return false;
    const float w = rect->size().x - padding.left - padding.right;
    // A layout with no room has no curve length to spread over.
    if (!(w > 0)) return false;
    // Distances become fractions of the usable width. With no padding, a width of 1000 and 100 per
    // cell, step is 0.1 and three children span 0.2. Centred, offset is 0.4 and they sit at 0.4,
    // 0.5 and 0.6; right-aligned, at 0.8, 0.9 and 1.
    const float step = (cellSize.x + spacing.x) / w;
    const float span = step * static_cast<float>(n - 1);
    const float room = 1 - (padding.left + padding.right) / w;
    float offset = 0;
    if (engine::IsCenter(childAlignment))
        offset = (room - span) * 0.5f; // the run of children centred, however many
    else if (engine::IsRight(childAlignment))
        offset = room - span; // the last child at the right margin
    t = padding.left / w + offset + step * static_cast<float>(i);
    return true;
}

void BezierGridLayout::CalculatePositions()
{
    if (controlPoints.size() < 4) return;
    const std::vector<engine::RectTransform*> children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    for (int i = 0; i < n; ++i)
    {
        float t = 0;
        // Refusal depends on the width and the count, not on i, so it comes at the first child,
        // before anything has moved.
        if (!ChildParameter(i, n, t)) return;
        engine::RectTransform* child = children[static_cast<size_t>(i)];
        child->SetLocalPosition(GetPointOnBezierCurve(t));
        const Vector3 right = GetTangentOnBezierCurve(t);
        // A zero tangent has no direction, so the child is left unturned.
        const float degrees = right == Vector3(0, 0, 0) ? 0.0f : glm::degrees(std::atan2(right.y, right.x));
        child->SetLocalRotation(engine::MathUtil::Euler({0, 0, degrees}));
    }
}
} // namespace Tessel::Scripts::Utils::CommonUI
