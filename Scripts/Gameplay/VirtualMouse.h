#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Camera;
class Canvas;
class Image;
class RectTransform;
class Routine;
class VirtualMouseInput;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
// The gamepad cursor on screen: waits for the cursor device, fades the cursor picture in while it moves and
// out when it rests, and keeps the cursor inside the visible UI.
class VirtualMouse : public engine::Component
{
public:
    static constexpr float kPollInterval = 0.1f;
    static constexpr float kInitTimeout = 2.0f;
    // Movement below this (screen pixels) counts as resting.
    static constexpr float kMoveThreshold = 0.5f;
    static constexpr const char* kMissingText =
        "VirtualMouse: no VirtualMouseInput component; add one to the same object as the cursor.";
    static constexpr const char* kInitializedText = "Virtual mouse initialized successfully.";
    static constexpr const char* kTimeoutText = "Failed to initialize virtualMouse within timeout period.";
    static constexpr const char* kPositionErrorText = "Error accessing virtual mouse position: ";

    engine::WeakRef<engine::VirtualMouseInput> virtualMouseInput;
    bool isInitialized = false;
    engine::WeakRef<engine::Canvas> canvas;
    engine::WeakRef<engine::RectTransform> canvasRect;
    engine::WeakRef<engine::Camera> uiCamera;
    float cursorHideDelay = 1;
    float fadeSpeed = 3;
    float minCursorAlpha = 0;
    float maxCursorAlpha = 0.5f;
    float idleTimer = 0;
    engine::Vector2 lastPosition{0, 0};
    engine::WeakRef<engine::Image> cursorImage;
    float targetAlpha = 0;
    float currentAlpha = 0;

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine WaitForDevice();
    void ClampToScreen();
};
} // namespace Tessel::Scripts::Gameplay
