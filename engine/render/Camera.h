#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
// An orthographic camera looking down +z from its transform's position (rotation about z is honoured,
// scale is not). It sees 2 * orthographicSize world units vertically; the width follows the screen's aspect.
// Screen space: pixels of Screen, origin bottom-left, y up. Viewport space: 0..1 over the screen.
// A returned z is the distance in front of the camera, as the inverse conversions expect it.
class Camera : public Component
{
public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    float depth = 0.0f; // cameras with a larger depth draw later
    Color backgroundColor = Color::FromRGBA32(25, 22, 58);

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // World units per screen pixel.
    float worldUnitsPerPixel() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // World to screen pixels in one matrix (x, y pixels; z distance in front), for transforming many
    // vertices.
    Matrix4 worldToScreenMatrix() const;
    // World to camera-local (view) space.
    Matrix4 worldToCameraMatrix() const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; none without cameras.
    static Camera* main();
    static int allCamerasCount();
    static Camera* GetCamera(int index); // in enable order

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
