/*
 * Projects the object's position to the screen each frame until it first falls inside, then plays
 * the animation and sets a flag that nothing here clears.
 */
#include "Scripts/Map/ScrollableMap/MapObjectAppearance.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Map::ScrollableMap
{
void MapObjectAppearance::Awake()
{
    animateTransform = engine::RectTransform::Of(gameObject());
    animationMachine = GetComponent<engine::Animator>();
    uiSurface = gameObject()->GetComponentInParent<engine::Canvas>();
}

void MapObjectAppearance::Update()
{
    engine::Animator* machine = animationMachine.Get();
    // The flag is tested before IsVisible, so the projection stops once the object has appeared.
    // Without an animator the flag stays false.
    if (!machine || _isVisible || !IsVisible()) return;
    _isVisible = true;
    machine->Play("appear");
}

bool MapObjectAppearance::IsVisible() const
{
    const engine::Canvas* surface = uiSurface.Get();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        surface ? surface->eventCamera() : nullptr, transform()->position());
    // Only the object's position counts, not its size, and the screen's edges are included.
    return screen.x >= 0 && screen.x <= static_cast<float>(engine::Screen::width()) && screen.y >= 0 &&
           screen.y <= static_cast<float>(engine::Screen::height());
}

void MapObjectAppearance::DumpState(nlohmann::json& state) const
{
    state["appeared"] = _isVisible;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
