#pragma once
#include "Scripts/GUI/Orientation/IOrientationTransformable.h"
#include "Scripts/GUI/Orientation/OrientationPreset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::GUI::Orientation
{
class OrientationManager;

// An object with a layout for each orientation; it registers both with the scene's orientation manager.
class OrientationTransformableObject : public engine::Component, public IOrientationTransformable
{
public:
    engine::WeakRef<OrientationManager> orientationManager;
    engine::WeakRef<engine::RectTransform> uiRect;
    bool isUiRect = false;
    bool registerOnEnable = true;
    // In a right-to-left language the rectangle takes the mirror image of its place (a menu button at the
    // top right instead of the top left).
    bool mirrorRightToLeft = false;
    OrientationPreset landscapeConfig;
    OrientationPreset portraitConfig;
    // Authoring aids; nothing in the running game reads them.
    bool showGizmos = true;
    engine::Color landscapeGizmoColor{0, 0, 1, 1};
    engine::Color portraitGizmoColor{1, 0, 0, 1};
    float gizmoSize = 0.1f;

    OrientationTransformableObject();

    void RegisterWithManager();
    OrientationManager* FindOrientationManager();
    void ApplyConfiguration(const ObjectConfiguration& config) override;
    engine::Transform* GetTransform() override;

    void PreviewLandscapeConfiguration();
    void PreviewPortraitConfiguration();
    void UpdateLandscapeFromCurrentTransform();
    void UpdatePortraitFromCurrentTransform();
    static bool IsUiRectFilling(const engine::RectTransform& rect);
    bool EnsureUiRect();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Capture(OrientationPreset& preset);
};
} // namespace Tessel::Scripts::GUI::Orientation
