/*
 * Moves a parent under its children by detaching them, and finds the visual centre of a transform.
 */
#include "Scripts/Utils/TransformUtils.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include <vector>

namespace Tessel::Scripts::Utils
{
void TransformUtils::SetParentPosition(engine::Transform* mainTR, engine::Vector3 v)
{
    engine::Transform* parent = mainTR ? mainTR->parent() : nullptr;
    if (!parent) return;
    engine::Transform* grandparent = parent->parent();
    std::vector<engine::Transform*> lifted;
    // Each SetParent shortens the child list, so walking from the end keeps the remaining indices
    // valid.
    for (int i = parent->childCount() - 1; i >= 0; --i)
    {
        engine::Transform* child = parent->GetChild(i);
        child->SetParent(grandparent, true);
        lifted.push_back(child);
    }
    parent->SetPosition(v);
    // Reattached only after the move; children still attached would have been carried along with
    // the parent.
    for (engine::Transform* child : lifted)
        child->SetParent(parent, true);
}

engine::Vector3 TransformUtils::WorldCentre(const engine::Transform* t)
{
    if (!t) return {};
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    if (!rect) return t->position();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The midpoint of a diagonal is the rectangle's centre even when it is rotated or scaled.
    return (corners[0] + corners[2]) * 0.5f;
}
} // namespace Tessel::Scripts::Utils
