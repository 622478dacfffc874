#pragma once
#include "engine/core/ChangeSerial.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Camera;
class DrawList;
class RectTransform;

// The root of a UI tree. Its RectTransform covers the screen in reference units (screen pixels /
// scaleFactor). Overlay: drawn straight in screen space, world space = screen pixels. Camera: the rectangle
// stands on a plane `planeDistance` in front of `worldCamera`, scaled to fill its view, and is drawn through
// that camera (with no camera it falls back to overlay). Canvases draw in ascending sortingOrder; equal
// orders keep scene order.
class Canvas : public Component
{
public:
    enum class RenderMode
    {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
    };

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order)
    {
        if (order != _sortingOrder) ChangeSerial::Bump();
        _sortingOrder = order;
    }
    // Reference units to screen pixels. Set by a CanvasScaler, or by hand.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f);

    bool isRootCanvas() const;
    // The camera the canvas is drawn through: none for overlay (or a camera canvas without camera).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Fits the root rectangle to the current screen size, mode and scale factor. The draw pass calls it.
    void UpdateCanvasRect();
    Matrix4 WorldToScreenMatrix() const;
    Vector2 WorldToScreen(const Vector3& world) const;

    // Every active root canvas of the active scene in draw order, from the canvases' own registry (a scene
    // search for them was a quarter of a frame); worked out again only after a change the layout sees
    // (activity, hierarchy, components, sorting order) or a canvas made or freed.
    static std::vector<Canvas*> ActiveRootCanvases();

    Canvas();
    ~Canvas() override;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    WeakRef<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};
} // namespace engine
