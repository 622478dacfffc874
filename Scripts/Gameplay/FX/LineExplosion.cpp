/*
 * Drives the burst along one cleared line. Play turns the parts for a row or a column and hands
 * Init the padded size; Init resets what an earlier use left behind and starts a tween sequence
 * that opens, swells and fades the strip. Gather caches the child particle systems and images
 * once, and the first entry of each list has its own role: the first system is the one turned and
 * started here, and the first image takes the piece's colour.
 */
#include "Scripts/Gameplay/FX/LineExplosion.h"
#include "Scripts/Gameplay/Cell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
using engine::Color;
using engine::Vector2;

namespace
{
// Particles of the first system's burst for one line, and what each further line adds.
constexpr int kBaseBurst = 24;
constexpr int kBurstPerExtraLine = 16;
// Start speeds grow by this share per extra line.
constexpr float kSpeedPerExtraLine = 0.2f;
// The flash reaches this far around the strip, and further by the second value per extra line.
constexpr float kFlashOutset = 14;
constexpr float kFlashPerExtraLine = 8;
// How much of the strip's width the core takes, and how far the flash is bleached towards white.
constexpr float kCoreShare = 0.34f;
constexpr float kFlashWhiteness = 0.55f;
} // namespace

int LineExplosion::BurstCount(int lineCount)
{
    // One line gives 24 particles, three give 24 + 16 * 2 = 56, and four or more give 72; zero or
    // less counts as one line.
    const int strength = std::clamp(lineCount, 1, kMaxStrength);
    return kBaseBurst + kBurstPerExtraLine * (strength - 1);
}

void LineExplosion::Awake()
{
    Gather();
}

void LineExplosion::Gather()
{
    // Awake, Play and Init all come through here, so the guard keeps the lists from filling twice.
    // It also means the base speeds are read once, before ApplyStrength starts overwriting them.
    if (_gathered) return;
    _gathered = true;
    _rectTransform.Reset(engine::RectTransform::Of(this));
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        // The lists are filled in the same loop, so one index names the same system in each;
        // ApplyStrength pairs _particleSystem[i] with _baseSpeeds[i].
        _particleSystem.emplace_back(ps);
        _particleRectTransform.emplace_back(engine::RectTransform::Of(ps));
        // Speeds scale from the template's own values.
        _baseSpeeds.push_back(ps->main.startSpeed);
    }
    for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(true))
        _allImages.emplace_back(img);
}

bool LineExplosion::turned() const
{
    if (_particleSystem.empty() || !_particleSystem.front()) return false;
    // The direction is read back from the rotation rather than kept in a flag; half a degree of
    // slack absorbs rounding in the angle.
    return std::abs(_particleSystem.front()->transform()->localEulerAngles().z - 90.0f) < 0.5f;
}

void LineExplosion::Play(const std::vector<Cell*>& cells, const Shape*, const LineMeasurement& measurement,
                         const Color& itemTemplateTopColor, int lineCount)
{
    // Without cells nothing is touched, and a burst already running goes on; the size below is
    // taken from the first cell.
    if (cells.empty()) return;
    Gather();
    _strength = std::clamp(lineCount, 1, kMaxStrength);
    // More than one unit tall: a column.
    const bool column = std::abs(measurement.min.y - measurement.max.y) > 1.0f;
    // This has to come before Init, because ApplyStrength asks turned() which side of the strip is
    // its length.
    if (!_particleSystem.empty() && _particleSystem.front())
        _particleSystem.front()->transform()->SetLocalEulerAngles({0, 0, column ? 90.0f : 0.0f});
    if (engine::Image* core = coreImage.Get())
        if (auto* rt = engine::RectTransform::Of(core))
        {
            // The core spans 0.33 to 0.67 across the line and its full length the other way, drawn
            // in by 20 at each end.
            const float lo = 0.5f - kCoreShare / 2, hi = 0.5f + kCoreShare / 2;
            const float inset = kPadding / 2;
            rt->SetAnchors(column ? Vector2(lo, 0) : Vector2(0, lo),
                           column ? Vector2(hi, 1) : Vector2(1, hi));
            rt->SetOffsetMin(column ? Vector2(0, inset) : Vector2(inset, 0));
            rt->SetOffsetMax(column ? Vector2(0, -inset) : Vector2(-inset, 0));
        }
    // The measurement spans the cells' centres; one cell more reaches their outer edges.
    Init(measurement.center, measurement.size + CellExtent(cells.front()) + Vector2(kPadding, kPadding),
         itemTemplateTopColor);
}

// Opposite corners are taken into the parent's space, where the measurement lives, so the two can
// be added. For eight cells 100 wide the centres span 700; this extent makes it 800 and the
// padding 840. Without a rect the result is zero and only the padding is added.
Vector2 LineExplosion::CellExtent(const Cell* cell) const
{
    const auto* rect = cell ? dynamic_cast<const engine::RectTransform*>(cell->transform()) : nullptr;
    if (!rect) return {0, 0};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 a = corners[0], b = corners[2];
    if (const engine::Transform* parent = transform()->parent())
    {
        a = parent->InverseTransformPoint(a);
        b = parent->InverseTransformPoint(b);
    }
    return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void LineExplosion::ApplyStrength(Vector2 size)
{
    const float extra = static_cast<float>(_strength - 1);
    // The first system lies along the line: along x for a row, turned onto y for a column.
    const float halfLength = 0.5f * (turned() ? size.y : size.x);
    for (size_t i = 0; i < _particleSystem.size(); ++i)
    {
        engine::ParticleSystem* ps = _particleSystem[i].Get();
        if (!ps) continue;
        // A length of 840 gives 420 - 40 = 380, so the emitter ends 20 short of the outer cell
        // edges. A strip shorter than the padding gives zero, not a negative radius.
        ps->shape.radius = std::max(0.0f, halfLength - kPadding);
        // The systems after the first get half the burst: 72 and 36 at full strength.
        const int count = i == 0 ? BurstCount(_strength) : BurstCount(_strength) / 2;
        if (ps->emission.bursts.empty()) ps->emission.bursts.push_back({});
        ps->emission.bursts.front().count = count;
        // The cap is only ever raised, so that it can't cut the burst short.
        ps->main.maxParticles = std::max(ps->main.maxParticles, count);
        // Scaling starts from the stored speed, not the current one, or each reuse from the pool
        // would make the sparks faster. Three lines give 1.4 times the base.
        engine::MinMaxValue speed = _baseSpeeds[i];
        speed.min *= 1 + kSpeedPerExtraLine * extra;
        speed.max *= 1 + kSpeedPerExtraLine * extra;
        ps->main.startSpeed = speed;
    }
    if (engine::Image* flash = flashImage.Get())
    {
        flash->gameObject()->SetActive(_strength > 1);
        // Only the tint changes here; the flash keeps the alpha it has at this point.
        flash->SetColor(Color::Lerp(_color, Color::White(), kFlashWhiteness).WithAlpha(flash->color().a));
        // Grown by a margin, not scaled, so it never runs far past the line's ends.
        if (auto* rt = engine::RectTransform::Of(flash))
        {
            // Two lines reach 14 + 8 = 22 beyond the strip on each side, four reach 38.
            const float outset = kFlashOutset + kFlashPerExtraLine * extra;
            rt->SetOffsetMin({-outset, -outset});
            rt->SetOffsetMax({outset, outset});
        }
    }
}

void LineExplosion::Kill()
{
    // Besides the sequence, tweens set directly on the rect and the images are ended, so none goes
    // on writing to a reused burst.
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = {};
    if (auto* rt = _rectTransform.Get()) engine::TweenManager::Kill(rt);
    for (const auto& img : _allImages)
        if (img) engine::TweenManager::Kill(img.Get());
}

void LineExplosion::Init(Vector2 center, Vector2 sizeInLocalSpace, const Color& color)
{
    Gather();
    // Old tweens must end before the values below are set, or they would overwrite them.
    Kill();
    _color = color;
    engine::RectTransform* rt = _rectTransform.Get();
    if (!rt) return;
    rt->SetAnchoredPosition(center);
    rt->SetSizeDelta({0, 0});

    if (!_allImages.empty() && _allImages.front()) _allImages.front()->SetColor(color);
    // The previous fade left the images at zero alpha. Running after SetColor, this also overrides
    // the alpha of the given colour.
    for (const auto& img : _allImages)
        if (img) img->SetAlpha(1);
    for (const auto& ref : _particleSystem)
    {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        // Particles left from the last use are cleared so they don't show up in the new burst.
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.startColor = color;
        ps->trails.colorOverTrail = color;
        ps->trails.colorOverLifetime = color;
    }
    // Needs _color and _strength already set; a direct call to Init reuses the strength of the
    // last Play.
    ApplyStrength(sizeInLocalSpace);

    // The callbacks hold a weak reference, so they do nothing if the component is gone by the time
    // they run.
    engine::WeakRef<LineExplosion> self(this);
    _sequence = engine::Sequence::Create();
    _sequence.SetTarget(this);
    // A row of 840 by 140 opens to 840 by 20, releases its particles, swells to full height, then
    // fades. Each of the three steps takes AnimationDuration, 0.9 s in all by default.
    _sequence.Append(engine::UiTween::Size(rt, {sizeInLocalSpace.x, kStripHeight}, AnimationDuration)
                         .SetEase(engine::Ease::OutCubic));
    _sequence.AppendCallback(
        [self]
        {
            if (!self || self->_particleSystem.empty() || !self->_particleSystem.front()) return;
            self->_particleSystem.front()->Play();
        });
    _sequence.Append(
        engine::UiTween::Size(rt, sizeInLocalSpace, AnimationDuration).SetEase(engine::Ease::OutQuad));
    _sequence.AppendCallback(
        [self]
        {
            if (!self) return;
            for (const auto& ps : self->_particleSystem)
                if (ps) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
        });
    bool first = true;
    for (const auto& img : _allImages)
    {
        if (!img) continue;
        engine::Tween fade =
            engine::UiTween::Fade(img.Get(), 0, AnimationDuration).SetEase(engine::Ease::InQuad);
        // The first live image's fade is appended after the swell and the others join it, so all
        // fade together. Joining the first one too would fade it during the swell.
        if (first)
            _sequence.Append(fade);
        else
            _sequence.Join(fade);
        first = false;
    }
}

void LineExplosion::OnDisable()
{
    Kill();
}

void LineExplosion::DumpState(nlohmann::json& state) const
{
    int alive = 0;
    for (const auto& ps : _particleSystem)
        if (ps) alive += ps->particleCount();
    state["explosionPlaying"] = isPlaying();
    state["explosionColor"] = _color.ToHtml();
    state["explosionTurned"] = turned();
    state["explosionStrength"] = _strength;
    state["explosionParticles"] = alive;
}
} // namespace Tessel::Scripts::Gameplay::FX
