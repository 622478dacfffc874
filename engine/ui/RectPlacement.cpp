/*
 * Creates UI objects and sets the anchors, pivot, size and position that tie them to the parent's
 * corner or edges.
 */
#include "engine/ui/RectPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
RectTransform* RectPlacement::TopLeft(const std::string& name, GameObject* parent, float x, float y, float w,
                                      float h)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({w, h});
    // y flips sign because anchored y grows upwards: 30 down is stored as -30.
    rt->SetAnchoredPosition({x, -y});
    return rt;
}

RectTransform* RectPlacement::Stretch(const std::string& name, GameObject* parent, float inset)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors({0, 0}, {1, 1});
    // In a parent 200 wide, inset 10 leaves 200 - 20 = 180.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}
} // namespace engine
