#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Animator;
class Canvas;
class RectTransform;
} // namespace engine

namespace Tessel::Scripts::Map::ScrollableMap
{
// Plays its object's "appear" animation once, the first time the object comes on screen.
class MapObjectAppearance : public engine::Component
{
public:
    engine::WeakRef<engine::RectTransform> animateTransform;
    engine::WeakRef<engine::Canvas> uiSurface;
    engine::WeakRef<engine::Animator> animationMachine;

    bool IsVisible() const;
    bool HasAppeared() const { return _isVisible; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isVisible = false;
};
} // namespace Tessel::Scripts::Map::ScrollableMap
