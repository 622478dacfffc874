#pragma once
#include "Scripts/Gameplay/FX/LineMeasurement.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/fx/MinMaxValue.h"
#include "engine/tween/Sequence.h"
#include <vector>

namespace engine
{
class Image;
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace Tessel::Scripts::Gameplay
{
class Cell;
class Shape;
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::FX
{
// The burst along a cleared line: a thin strip that opens along the line, swells over it and fades, with a
// particle burst in the placed piece's colour. The level manager takes it from its pool, plays it and
// releases it; the burst never returns itself.
class LineExplosion : public engine::Component
{
public:
    // Extra size around the measured line.
    static constexpr float kPadding = 40;
    // Height of the strip before it swells.
    static constexpr float kStripHeight = 20;
    // Lines cleared by one move beyond this look the same as this many.
    static constexpr int kMaxStrength = 4;

    engine::WeakRef<engine::Image> image;
    // The glow behind the strip, shown from two lines on and wider with each further line.
    engine::WeakRef<engine::Image> flashImage;
    // The bright core along the middle of the strip; laid across the line's length.
    engine::WeakRef<engine::Image> coreImage;
    float AnimationDuration = 0.3f;

    // `measurement` spans the centres of the line's cells (HighlightManager::GetMinMaxAndSizeForCanvas), in
    // the space of this burst's parent. `lineCount` is how many lines the move cleared: more lines, a
    // stronger burst. The shape is not used.
    void Play(const std::vector<Cell*>& cells, const Shape* shape, const LineMeasurement& measurement,
              const engine::Color& itemTemplateTopColor, int lineCount = 1);
    void Init(engine::Vector2 center, engine::Vector2 sizeInLocalSpace, const engine::Color& color);

    // Particles per burst of the first system for a move of `lineCount` lines.
    static int BurstCount(int lineCount);

    bool isPlaying() const { return _sequence.IsActive(); }
    int strength() const { return _strength; }
    const engine::Color& color() const { return _color; }
    // Whether the first particle system is turned for a column.
    bool turned() const;

    const std::vector<engine::WeakRef<engine::ParticleSystem>>& particleSystems() const
    {
        return _particleSystem;
    }
    const std::vector<engine::WeakRef<engine::Image>>& allImages() const { return _allImages; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Gather();
    // A cell's size in this burst's parent space.
    engine::Vector2 CellExtent(const Cell* cell) const;
    void Kill();
    // Burst size, spark speed and flash brightness for the current strength.
    void ApplyStrength(engine::Vector2 size);

    std::vector<engine::WeakRef<engine::ParticleSystem>> _particleSystem;
    engine::WeakRef<engine::RectTransform> _rectTransform;
    std::vector<engine::WeakRef<engine::RectTransform>> _particleRectTransform;
    std::vector<engine::WeakRef<engine::Image>> _allImages;
    std::vector<engine::MinMaxValue> _baseSpeeds;
    engine::Sequence _sequence;
    engine::Color _color = engine::Color::White();
    int _strength = 1;
    bool _gathered = false;
};
} // namespace Tessel::Scripts::Gameplay::FX
