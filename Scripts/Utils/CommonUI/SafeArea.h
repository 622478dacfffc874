#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::Utils::CommonUI
{
// Keeps a rectangle inside the device's safe area (clear of notches and rounded corners) by anchoring it to
// the safe area's share of the screen.
class SafeArea : public engine::Component
{
public:
    engine::WeakRef<engine::RectTransform> safeAreaRect;
    engine::Rect lastSafeArea{0, 0, 0, 0};
    engine::Vector2 lastScreenSize{0, 0};

    void ApplySafeArea();
    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override { ApplySafeArea(); }
    void OnEnable() override { ApplySafeArea(); }
    // A rotation or a new safe area changes the screen before the next layout.
    void LateUpdate() override { ApplySafeArea(); }
};
} // namespace Tessel::Scripts::Utils::CommonUI
