#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Image;
class RectTransform;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Gameplay::FX
{
// The glowing frame drawn around a line: still around each line a dragged piece would complete, pulsing
// around the line the tutorial asks for.
class Outline : public engine::Component
{
public:
    static constexpr float kPulseAlpha = 0.5f;
    static constexpr float kPulseDuration = 0.5f;

    // The frame; `image1` is the first image on the object or its children (`image` itself when the object
    // carries one). Both are gathered when the object is created.
    engine::WeakRef<engine::Image> image;
    engine::WeakRef<engine::Image> image1;
    engine::WeakRef<engine::RectTransform> _rectTransform;

    // Places the frame (anchored position, size) and colours it.
    void Init(const engine::Vector3& center, const engine::Vector2& sizeInLocalSpace,
              const engine::Color& color);
    // Init, then the frame breathes between full and half opacity without end.
    void Play(const engine::Vector3& center, const engine::Vector2& size, const engine::Color& color);

    // The frame's object template in the game's look: a bright rounded border inside a soft halo.
    static const engine::Prefab& OutlinePrefab();
    static constexpr const char* kTemplateName = "LineOutline";

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Gather();
};
} // namespace Tessel::Scripts::Gameplay::FX
