/*
 * Holds an object's two layouts, hands both to an orientation manager and places the object when
 * the manager calls back with one of them. Awake looks up the rectangle first, because
 * ApplyConfiguration uses rectangle values only when uiRect is set and otherwise places the plain
 * transform. Capture runs the other way, reading the current placement into a preset, so a layout
 * can be recorded and later restored.
 */
#include "Scripts/GUI/Orientation/OrientationTransformableObject.h"
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI::Orientation
{
using engine::RectTransform;
using engine::Vector2;
using Enums::ScreenOrientation;

namespace
{
bool Coincide(float a, float b)
{
    // The tolerance grows with the larger value: 0.5 against 0.5 tests 0 < 5e-7. The tiny floor
    // keeps it above zero, so that 0 against 0 still passes the strict comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
    return std::fabs(b - a) < tolerance;
}
bool Coincide(Vector2 a, Vector2 b)
{
    return Coincide(a.x, b.x) && Coincide(a.y, b.y);
}
} // namespace

OrientationTransformableObject::OrientationTransformableObject()
{
    landscapeConfig.name = "Landscape";
    portraitConfig.name = "Portrait";
}

void OrientationTransformableObject::Awake()
{
    EnsureUiRect();
}

void OrientationTransformableObject::OnEnable()
{
    if (registerOnEnable) RegisterWithManager();
}

// The flag chooses when the object registers, not whether: on every enable, or once here.
void OrientationTransformableObject::Start()
{
    if (!registerOnEnable) RegisterWithManager();
}

void OrientationTransformableObject::OnDestroy()
{
    // The weak reference reads null if the manager was destroyed first, and then there is nothing
    // to leave.
    if (OrientationManager* manager = orientationManager.Get()) manager->Unregister(this);
}

bool OrientationTransformableObject::EnsureUiRect()
{
    if (!uiRect.Get()) uiRect.Reset(RectTransform::Of(gameObject()));
    isUiRect = uiRect.Get() != nullptr;
    return isUiRect;
}

OrientationManager* OrientationTransformableObject::FindOrientationManager()
{
    // A scene without a manager gets one on demand, so the first object to register creates it and
    // later ones can find it.
    if (auto* found = engine::FindObjectOfType<OrientationManager>(true)) return found;
    return engine::GameObject::Create("OrientationManager")->AddComponent<OrientationManager>();
}

void OrientationTransformableObject::RegisterWithManager()
{
    orientationManager.Reset(FindOrientationManager());
    OrientationManager* manager = orientationManager.Get();
    if (!manager)
    {
        engine::Log::Error("No OrientationManager found in scene!");
        return;
    }
    manager->RegisterConfiguration(this, this, ScreenOrientation::Landscape,
                                   landscapeConfig.ToObjectConfiguration());
    manager->RegisterConfiguration(this, this, ScreenOrientation::Portrait,
                                   portraitConfig.ToObjectConfiguration());
}

void OrientationTransformableObject::ApplyConfiguration(const ObjectConfiguration& authored)
{
    ObjectConfiguration config = authored;
    if (mirrorRightToLeft && config.isUiRect && Localization::LocalizationManager::IsRightToLeft())
    {
        // Mirroring swaps the two anchors as well as flipping them, which keeps min at or below
        // max: 0 to 0.25 becomes 0.75 to 1. The right-hand sides read the authored values because
        // config.anchorMin.x is already overwritten when anchorMax.x is worked out. An anchored x
        // of 800 becomes -800.
        config.anchorMin.x = 1 - authored.anchorMax.x;
        config.anchorMax.x = 1 - authored.anchorMin.x;
        config.pivot.x = 1 - authored.pivot.x;
        config.anchoredPosition.x = -authored.anchoredPosition.x;
    }
    RectTransform* rect = uiRect.Get();
    if (rect && config.isUiRect)
    {
        rect->SetPivot(config.pivot);
        rect->SetAnchorMin(config.anchorMin);
        rect->SetAnchorMax(config.anchorMax);
        rect->SetSizeDelta(config.sizeDelta);
        rect->SetAnchoredPosition(config.anchoredPosition);
        // An explicit size counts only above zero and only on an axis whose anchors coincide: with
        // x anchors 0.5 and 0.5 a width of 300 is set, with 0 and 1 the size delta stands. It
        // comes after SetSizeDelta so that it has the last word.
        if (!config.fillParent)
        {
            if (config.width > 0 && Coincide(rect->anchorMin().x, rect->anchorMax().x))
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, config.width);
            if (config.height > 0 && Coincide(rect->anchorMin().y, rect->anchorMax().y))
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, config.height);
        }
        rect->SetLocalScale(config.scale);
        rect->SetLocalRotation(config.rotation);
        return;
    }
    engine::Transform* t = transform();
    t->SetPosition(config.position);
    t->SetRotation(config.rotation);
    t->SetLocalScale(config.scale);
}

engine::Transform* OrientationTransformableObject::GetTransform()
{
    return transform();
}

void OrientationTransformableObject::PreviewLandscapeConfiguration()
{
    // A preview may be asked for before Awake has looked up the rectangle.
    EnsureUiRect();
    ApplyConfiguration(landscapeConfig.ToObjectConfiguration());
}

void OrientationTransformableObject::PreviewPortraitConfiguration()
{
    EnsureUiRect();
    ApplyConfiguration(portraitConfig.ToObjectConfiguration());
}

void OrientationTransformableObject::Capture(OrientationPreset& preset)
{
    engine::Transform* t = transform();
    preset.position = t->position();
    preset.rotationEuler = engine::MathUtil::EulerAngles(t->rotation());
    preset.scale = t->localScale();
    if (EnsureUiRect())
    {
        RectTransform* rect = uiRect.Get();
        preset.anchorMin = rect->anchorMin();
        preset.anchorMax = rect->anchorMax();
        preset.pivot = rect->pivot();
        preset.sizeDelta = rect->sizeDelta();
        preset.anchoredPosition = rect->anchoredPosition();
        // A captured size above zero overrides the size delta on later application wherever the
        // anchors coincide, so a caller that wants to resize through sizeDelta must zero it, as
        // ScreenLayouts::Landscape does.
        preset.width = rect->size().x;
        preset.height = rect->size().y;
        preset.fillParent = IsUiRectFilling(*rect);
    }
}

void OrientationTransformableObject::UpdateLandscapeFromCurrentTransform()
{
    Capture(landscapeConfig);
}

void OrientationTransformableObject::UpdatePortraitFromCurrentTransform()
{
    Capture(portraitConfig);
}

bool OrientationTransformableObject::IsUiRectFilling(const RectTransform& rect)
{
    return Coincide(rect.anchorMin(), {0, 0}) && Coincide(rect.anchorMax(), {1, 1}) &&
           (Coincide(rect.sizeDelta(), {0, 0}) || Coincide(rect.anchoredPosition(), {0, 0}));
}

void OrientationTransformableObject::DumpState(nlohmann::json& state) const
{
    state["orientationRegistered"] = orientationManager.Get() != nullptr;
}
} // namespace Tessel::Scripts::GUI::Orientation
