/*
 * Fits root canvases to the screen or to a camera's view and keeps the draw-ordered list of active
 * ones. Each property setter bumps the change serial, stores its value and refits the rectangle,
 * so the transform follows at once. Construction and destruction maintain a shared registry and
 * its version; ActiveRootCanvases filters and sorts that registry, and reuses its last answer
 * while the layout serial, the scene and the registry version all stand still.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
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
namespace
{
// Every canvas alive, in the order made. Each adds itself when made and leaves when freed, so a reset has
// nothing to drop: dropping a live one would hide it.
std::vector<Canvas*>& Registry()
{
    // A function-local static is built on first use, so it exists before the first canvas adds
    // itself.
    static std::vector<Canvas*> all;
    return all;
}

// The last answer of ActiveRootCanvases and what it was worked out from.
struct RootCanvases
{
    uint64_t layout = 0;
    const Scene* scene = nullptr;
    // Starts at 0 while the version counter starts at 1, so an empty cache never passes for a
    // valid one.
    uint64_t registry = 0;
    std::vector<Canvas*> canvases;
};

RootCanvases& Roots()
{
    static RootCanvases roots;
    // The static initialiser runs once, on the first call. The reset it registers puts the stamps
    // back to their defaults, which forces the next query to rebuild the list.
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("root canvases", [] { roots = RootCanvases{}; });
    return roots;
}

// Counts the canvases made and freed.
uint64_t& RegistryVersion()
{
    static uint64_t version = 1;
    return version;
}

// Where an object stands in hierarchy order: its sibling index at each level from its root down.
void HierarchyKey(const GameObject* go, std::vector<int>& key)
{
    key.clear();
    for (; go; go = go->parent())
        key.push_back(go->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
}
} // namespace

Canvas::Canvas()
{
    Registry().push_back(this);
    ++RegistryVersion();
}

Canvas::~Canvas()
{
    std::erase(Registry(), this);
    ++RegistryVersion();
}

void Canvas::SetRenderMode(RenderMode mode)
{
    ChangeSerial::Bump();
    _renderMode = mode;
    UpdateCanvasRect();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    ChangeSerial::Bump();
    _worldCamera.Reset(camera);
    UpdateCanvasRect();
}

void Canvas::SetPlaneDistance(float d)
{
    ChangeSerial::Bump();
    _planeDistance = d;
    UpdateCanvasRect();
}

void Canvas::SetScaleFactor(float f)
{
    ChangeSerial::Bump();
    // Zero, negative and NaN factors become 1, because UpdateCanvasRect divides by this value.
    _scaleFactor = f > 0 ? f : 1.0f;
    UpdateCanvasRect();
}

bool Canvas::isRootCanvas() const
{
    // The search starts at the parent, so the canvas does not find itself.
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
    // A nested canvas keeps its own rectangle; only a root is fitted to the screen.
    if (!rt || !isRootCanvas()) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With both anchors on the same point, the size delta is the full size. At 1920 x 1080 and
    // factor 2 the rectangle is 960 x 540 units, and the scale of 2 below brings it back to the
    // whole screen.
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
        // Takes the camera's rotation and moves along its z axis by the plane distance, so the
        // canvas stays parallel to the view. The scale then turns pixels into world units.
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
    RootCanvases& roots = Roots();
    const Scene* scene = Scene::Active();
    if (roots.layout == ChangeSerial::layoutValue() && roots.scene == scene &&
        roots.registry == RegistryVersion())
        return roots.canvases;
    struct Entry
    {
        Canvas* canvas;
        std::vector<int> key;
        size_t component;
    };
    std::vector<Entry> found;
    for (Canvas* c : Registry())
    {
        GameObject* go = c->gameObject();
        // A canvas stays registered until its destructor runs, so destroyed ones are still met
        // here, along with inactive, nested and other scenes' canvases.
        if (!go || go->scene() != scene || c->IsDestroyed() || !c->isActiveAndEnabled() || !c->isRootCanvas())
            continue;
        Entry e{c, {}, 0};
        HierarchyKey(go, e.key);
        const auto& list = go->components();
        // The position in the component list breaks the tie between two canvases on one object,
        // whose hierarchy keys are equal.
        e.component = static_cast<size_t>(
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }) -
            list.begin());
        found.push_back(std::move(e));
    }
    // Scene order first (as a search of the scene would find them), then the sorting order, stably.
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b)
              { return a.key != b.key ? a.key < b.key : a.component < b.component; });
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry& a, const Entry& b)
                     { return a.canvas->_sortingOrder < b.canvas->_sortingOrder; });
    roots.canvases.clear();
    for (const Entry& e : found)
        roots.canvases.push_back(e.canvas);
    roots.layout = ChangeSerial::layoutValue();
    roots.scene = scene;
    roots.registry = RegistryVersion();
    // Returned as a copy, so a caller's list does not change if the cache is rebuilt while it
    // iterates.
    return roots.canvases;
}

void Canvas::OnEnable()
{
    // The scaler goes first because the fit uses its factor. The explicit refit is still needed
    // when there is no scaler or its factor has not changed.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    UpdateCanvasRect();
    UiSystem::Acquire();
}

void Canvas::OnDisable()
{
    // Balances the Acquire made in OnEnable.
    UiSystem::Release();
}

void Canvas::DumpState(nlohmann::json& state) const
{
    state["renderMode"] = _renderMode == RenderMode::ScreenSpaceOverlay ? "overlay" : "camera";
    state["sortingOrder"] = _sortingOrder;
    state["scaleFactor"] = _scaleFactor;
}
} // namespace engine
