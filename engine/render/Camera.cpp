/*
 * Converts points between world, screen and viewport space, and keeps the list of enabled cameras.
 * The conversions rest on one matrix, world to camera to pixels, which is rebuilt from the
 * transform and the current screen size on each call; the way back uses its inverse, and viewport
 * points pass through pixels. Enabling and disabling maintain the shared list that main and
 * GetCamera search.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine
{
namespace
{
std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    [[maybe_unused]] static const bool registered = GlobalState::Register("cameras", [] { cameras.clear(); });
    return cameras;
}
} // namespace

void Camera::OnEnable()
{
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable()
{
    std::erase(Enabled(), this);
}

Camera::~Camera()
{
    // The list holds raw pointers, so a camera destroyed while still listed would leave a dangling
    // one for main to return.
    std::erase(Enabled(), this);
}

int Camera::pixelWidth() const
{
    return Screen::width();
}

int Camera::pixelHeight() const
{
    return Screen::height();
}

float Camera::aspect() const
{
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::worldUnitsPerPixel() const
{
    const int h = pixelHeight();
    return h > 0 ? 2.0f * orthographicSize / static_cast<float>(h) : 0.0f;
}

Matrix4 Camera::worldToCameraMatrix() const
{
    const Transform* t = transform();
    const Vector3 p = t ? t->position() : Vector3{0, 0, 0};
    const Quaternion q = t ? t->rotation() : Quaternion{1, 0, 0, 0};
    // The inverse of the camera's own placement (rotate, then move) takes world points into its
    // space. The transform's scale is left out, so it cannot change the zoom.
    return glm::inverse(glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(q));
}

Matrix4 Camera::worldToScreenMatrix() const
{
    // camera space -> pixels: x in [-size * aspect, size * aspect] maps to [0, width], y likewise to [0,
    // height].
    const float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    const float halfWidth = size * aspect();
    Matrix4 m(1.0f);
    // glm indexes by column, so m[3] is the translation. With size 5 on a 1000 x 500 screen the
    // aspect is 2 and halfWidth 10; the scale is 1000 / 20 = 50 pixels per unit, and x = -10 lands
    // at -500 + 500 = 0.
    m[0][0] = w / (2.0f * halfWidth);
    m[1][1] = h / (2.0f * size);
    m[3][0] = w * 0.5f;
    m[3][1] = h * 0.5f;
    return m * worldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return Vector3(worldToScreenMatrix() * Vector4(world, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return Vector3(glm::inverse(worldToScreenMatrix()) * Vector4(screen, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Camera* Camera::main()
{
    // Enable order decides between several tagged cameras; depth plays no part.
    for (Camera* c : Enabled())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

int Camera::allCamerasCount()
{
    return static_cast<int>(Enabled().size());
}

Camera* Camera::GetCamera(int index)
{
    if (index < 0 || index >= allCamerasCount()) return nullptr;
    return Enabled()[static_cast<size_t>(index)];
}

void Camera::DumpState(nlohmann::json& state) const
{
    state["orthographicSize"] = orthographicSize;
    state["depth"] = depth;
    state["backgroundColor"] = backgroundColor.ToHtml();
}
} // namespace engine
