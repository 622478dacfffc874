/*
 * Drives the gamepad cursor's picture from the input device's position. The device may appear
 * late, so both a start-up wait and Update can mark the cursor as initialized. Update then turns
 * movement and rest into a target opacity, eases the picture towards it and moves the picture to
 * the device. LateUpdate writes a position limited to the screen and the root canvas back to the
 * device.
 */
#include "Scripts/Gameplay/VirtualMouse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualMouse.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay
{
namespace
{
// Walks up to the top and overwrites the result at each canvas on the way, so the outermost one
// wins over nested ones. Null when no ancestor has a canvas.
engine::Canvas* RootCanvas(const engine::GameObject* go)
{
    engine::Canvas* found = nullptr;
    for (const engine::GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<engine::Canvas>()) found = c;
    return found;
}
} // namespace

void VirtualMouse::Awake()
{
    virtualMouseInput.Reset(gameObject()->GetComponent<engine::VirtualMouseInput>());
    if (!virtualMouseInput)
    {
        engine::Log::Error(kMissingText);
        return;
    }
    engine::Canvas* root = RootCanvas(gameObject());
    canvas.Reset(root);
    canvasRect.Reset(root ? root->rectTransform() : nullptr);
    uiCamera.Reset(root ? root->eventCamera() : nullptr);
    targetAlpha = currentAlpha = minCursorAlpha;
    if (engine::Image* image = cursorImage.Get()) image->SetAlpha(currentAlpha);
}

void VirtualMouse::Start()
{
    if (virtualMouseInput) StartCoroutine(WaitForDevice());
}

// Looks for the device every 0.1 seconds and gives up after about twenty waits. The time counted
// is the sum of the intervals, not a clock reading. The input component is fetched again each
// round because the weak reference can empty between waits.
engine::Routine VirtualMouse::WaitForDevice()
{
    float waited = 0;
    while (true)
    {
        const engine::VirtualMouseInput* input = virtualMouseInput.Get();
        if (const engine::VirtualMouse* device = input ? input->virtualMouse() : nullptr)
        {
            isInitialized = true;
            lastPosition = device->position();
            engine::Log::Info(kInitializedText);
            co_return;
        }
        if (waited >= kInitTimeout)
        {
            // Without a pad the device does not exist; a pad plugged in later still wakes the cursor.
            engine::Log::Info(kTimeoutText);
            co_return;
        }
        co_await engine::WaitForSeconds{kPollInterval};
        waited += kPollInterval;
    }
}

void VirtualMouse::Update()
{
    const engine::VirtualMouseInput* input = virtualMouseInput.Get();
    const engine::VirtualMouse* device = input ? input->virtualMouse() : nullptr;
    if (!device) return;
    if (!isInitialized)
    {
        isInitialized = true;
        // Starting from the device's current position keeps its mere appearance from counting as
        // movement and fading the cursor in.
        lastPosition = device->position();
        engine::Log::Info(kInitializedText);
    }
    // Repeated each frame so the cursor stays behind no sibling added since.
    transform()->SetAsLastSibling();
    const engine::Canvas* root = canvas.Get();
    if (root && root->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay &&
        root->scaleFactor() > 0)
    {
        // Cancels the canvas scaling: at a scale factor of 2 the local scale is 0.5, so the
        // picture keeps the same size in pixels.
        const float inverse = 1.0f / root->scaleFactor();
        transform()->SetLocalScale({inverse, inverse, 1});
    }
    const engine::Vector2 position = device->position();
    // The reference point moves only when the threshold is passed, so slow drift adds up: at 0.2
    // pixels a frame in one direction, the third frame reaches 0.6 and counts as movement.
    if (glm::distance(position, lastPosition) > kMoveThreshold)
    {
        idleTimer = 0;
        lastPosition = position;
        targetAlpha = maxCursorAlpha;
    }
    else
    {
        idleTimer += engine::Time::deltaTime();
        if (idleTimer >= cursorHideDelay) targetAlpha = minCursorAlpha;
    }
    if (engine::Image* image = cursorImage.Get())
    {
        // Closes a share of the remaining gap each frame: at 0.02 seconds and speed 3 that is 6%,
        // so from 0 towards 0.5 the first step gives 0.03. The clamp to 1 stops a long frame from
        // overshooting the target.
        currentAlpha +=
            (targetAlpha - currentAlpha) * std::clamp(engine::Time::deltaTime() * fadeSpeed, 0.0f, 1.0f);
        image->SetAlpha(currentAlpha);
    }
    // The picture follows the device.
    if (auto* rect = engine::RectTransform::Of(this); rect && rect->parentRect())
    {
        engine::Vector3 world;
        if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect->parentRect(), position,
                                                                             uiCamera.Get(), world))
            rect->SetPosition(world);
    }
}

void VirtualMouse::LateUpdate()
{
    if (isInitialized) ClampToScreen();
}

void VirtualMouse::ClampToScreen()
{
    engine::VirtualMouseInput* input = virtualMouseInput.Get();
    engine::VirtualMouse* device = input ? input->virtualMouse() : nullptr;
    if (!device) return;
    engine::Vector2 p = device->position();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    p = glm::clamp(p, engine::Vector2{0, 0}, engine::Vector2{width, height});
    const engine::Canvas* root = canvas.Get();
    const engine::RectTransform* rect = canvasRect.Get();
    if (root && rect)
    {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The bounds start inverted so the corners can pull them into place. This also keeps the
        // lower bound within the screen size and the upper one at 0 or more, so the second clamp
        // cannot push the point off screen. Corners from x 100 to 1820 on a 1920 wide screen limit
        // x to that span.
        engine::Vector2 lo{width, height}, hi{0, 0};
        for (const engine::Vector3& corner : corners)
        {
            const engine::Vector2 s =
                engine::RectTransformUtility::WorldToScreenPoint(uiCamera.Get(), corner);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        // glm::clamp needs a lower bound that is not above the upper one.
        if (lo.x <= hi.x && lo.y <= hi.y) p = glm::clamp(p, lo, hi);
    }
    device->SetPosition(p);
}

void VirtualMouse::DumpState(nlohmann::json& state) const
{
    state["initialized"] = isInitialized;
    state["alpha"] = currentAlpha;
    state["targetAlpha"] = targetAlpha;
}
} // namespace Tessel::Scripts::Gameplay
