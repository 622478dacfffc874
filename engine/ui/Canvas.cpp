#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine
{
void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    UpdateCanvasRect();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    _worldCamera.Reset(camera);
    UpdateCanvasRect();
}

void Canvas::SetPlaneDistance(float d)
{
    _planeDistance = d;
    UpdateCanvasRect();
}

void Canvas::SetScaleFactor(float f)
{
    _scaleFactor = f > 0 ? f : 1.0f;
    UpdateCanvasRect();
}

bool Canvas::isRootCanvas() const
{
    const GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Camera* Canvas::eventCamera() const
{
    return _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
}

RectTransform* Canvas::rectTransform() const
{
    return RectTransform::Of(this);
}

void Canvas::UpdateCanvasRect()
{
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    Vector3 position(w * 0.5f, h * 0.5f, 0.0f);
    Quaternion rotation(1, 0, 0, 0);
    float scale = _scaleFactor;
    if (const Camera* cam = eventCamera())
    {
        const Transform* ct = cam->transform();
        rotation = ct->rotation();
        position = ct->position() + rotation * Vector3(0, 0, _planeDistance);
        scale = _scaleFactor * cam->worldUnitsPerPixel();
    }
    // Only touch what changed, so versions stay put on a still frame.
    if (rt->localPosition() != position) rt->SetLocalPosition(position);
    if (rt->localRotation() != rotation) rt->SetLocalRotation(rotation);
    if (rt->localScale() != Vector3(scale, scale, scale)) rt->SetLocalScale(Vector3(scale, scale, scale));
}

Matrix4 Canvas::WorldToScreenMatrix() const
{
    if (const Camera* cam = eventCamera()) return cam->worldToScreenMatrix();
    return Matrix4(1.0f);
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const
{
    return Vector2(WorldToScreenMatrix() * Vector4(world, 1));
}

std::vector<Canvas*> Canvas::ActiveRootCanvases()
{
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
    return out;
}

void Canvas::OnEnable()
{
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    UpdateCanvasRect();
    UiSystem::Acquire();
}

void Canvas::OnDisable()
{
    UiSystem::Release();
}

void Canvas::DumpState(nlohmann::json& state) const
{
    state["renderMode"] = _renderMode == RenderMode::ScreenSpaceOverlay ? "overlay" : "camera";
    state["sortingOrder"] = _sortingOrder;
    state["scaleFactor"] = _scaleFactor;
}
} // namespace engine
