/*
 * Builds the two root objects a screen needs, in order: MainCamera makes the camera, and its
 * result is passed to Canvas, which renders through it. Both return raw pointers to objects newly
 * created on each call, so a second call adds a second object.
 */
#include "Scripts/GUI/GameCanvas.h"
#include "Scripts/GUI/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Scripts::GUI
{
using engine::GameObject;

engine::Camera* GameCanvas::MainCamera(const engine::Color& background)
{
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    return camera;
}

GameObject* GameCanvas::Canvas(engine::Camera* camera, const engine::Color& top, const engine::Color& bottom)
{
    GameObject* canvasGo = GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Equals the camera's distance from z = 0, so with the camera facing that way the canvas lies
    // in that plane.
    canvas->SetPlaneDistance(10);
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution(engine::CanvasScaler::kPortraitReference);
    // Halfway between matching the width and matching the height.
    scaler->SetMatchWidthOrHeight(0.5f);
    MenuWidgets::Backdrop(canvasGo, top, bottom);
    return canvasGo;
}
} // namespace Tessel::Scripts::GUI
