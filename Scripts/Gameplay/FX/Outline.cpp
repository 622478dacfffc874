/*
 * Draws a tinted frame with a soft halo around a given area and, on request, keeps the frame
 * pulsing. The template is built in code with the frame image on the root and the glow bands as
 * its first children, and Init finds the bands by that child order. Init places and colours the
 * frame, Play adds the endless pulse on top, and OnDisable ends the pulse so the object can be
 * used again.
 */
#include "Scripts/Gameplay/FX/Outline.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include <iterator>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
namespace
{
constexpr float kFrameRadius = 28;
constexpr float kFrameWidth = 9;

// The soft light around the frame: two widening bands, each fainter than the one inside it.
struct GlowBand
{
    float spread;
    float alpha;
};
// The alpha is a share of the frame's own: a frame at 0.5 gets bands at 0.16 and 0.07. Bands are
// matched to children by index, so the order here is also the order they are built in.
constexpr GlowBand kGlow[] = {{12, 0.32f}, {26, 0.14f}};
constexpr int kGlowBands = static_cast<int>(std::size(kGlow));

engine::Image* Band(const Outline& outline, int k)
{
    engine::Transform* t = outline.transform();
    // An outline with fewer children than bands gets null here, and Init then skips that band.
    if (!t || t->childCount() <= k) return nullptr;
    return t->GetChild(k)->gameObject()->GetComponent<engine::Image>();
}
} // namespace

void Outline::Awake()
{
    Gather();
}

void Outline::Gather()
{
    image.Reset(gameObject()->GetComponent<engine::Image>());
    image1.Reset(gameObject()->GetComponentInChildren<engine::Image>(true));
    _rectTransform.Reset(engine::RectTransform::Of(this));
}

void Outline::Init(const engine::Vector3& center, const engine::Vector2& sizeInLocalSpace,
                   const engine::Color& color)
{
    if (engine::RectTransform* rect = _rectTransform.Get())
    {
        rect->SetAnchoredPosition({center.x, center.y});
        rect->SetSizeDelta(sizeInLocalSpace);
    }
    // Setting the whole colour also restores the alpha that an interrupted pulse left part way.
    if (engine::Image* frame = image.Get()) frame->SetColor(color);
    // The glow follows the frame's colour so the line reads as lit from within.
    for (int k = 0; k < kGlowBands; ++k)
        if (engine::Image* band = Band(*this, k); band && band != image.Get())
            band->SetColor({color.r, color.g, color.b, color.a * kGlow[k].alpha});
}

void Outline::Play(const engine::Vector3& center, const engine::Vector2& size, const engine::Color& color)
{
    // Init goes first so that the pulse starts from the given colour's alpha. Each leg takes 0.5
    // s, so a full breath lasts one second.
    Init(center, size, color);
    if (engine::Image* frame = image.Get())
        engine::UiTween::Fade(frame, kPulseAlpha, kPulseDuration).SetLoops(-1, engine::LoopType::Yoyo);
    // In the built template both references name the same image; without this check it would get
    // two pulses at once.
    if (engine::Image* second = image1.Get(); second && second != image.Get())
        engine::UiTween::Fade(second, kPulseAlpha, kPulseDuration).SetLoops(-1, engine::LoopType::Yoyo);
}

void Outline::OnDisable()
{
    // A pooled frame comes back still; a pulse of its previous use must not carry over.
    if (engine::Image* frame = image.Get()) engine::TweenManager::Kill(frame);
    if (engine::Image* second = image1.Get()) engine::TweenManager::Kill(second);
}

const engine::Prefab& Outline::OutlinePrefab()
{
    // Built on the first call and shared by every later one.
    static const engine::Prefab prefab(
        kTemplateName,
        [](engine::GameObject* parent) -> engine::GameObject*
        {
            engine::ConstructionScope scope;
            engine::GameObject* root =
                engine::GameObject::CreateWith<engine::RectTransform>(kTemplateName, parent);
            auto* rect = engine::RectTransform::Of(root);
            // A starting size only; Init replaces it with the line's size.
            rect->SetSizeDelta({200, 200});
            auto* frame = root->AddComponent<engine::Image>();
            // The fill is clear so the cells inside stay visible. Slicing keeps the corners and
            // border width unchanged when the frame is stretched along a line.
            frame->SetSprite(engine::ProceduralSprites::RoundedRect(
                128, 128, kFrameRadius, engine::Color::Clear(), kFrameWidth, engine::Color::White()));
            frame->SetType(engine::Image::Type::Sliced);
            // The frame lies over the board, so it must not catch touches meant for what is
            // beneath; the bands do the same.
            frame->SetRaycastTarget(false);

            for (const GlowBand& g : kGlow)
            {
                engine::GameObject* bandObject =
                    engine::GameObject::CreateWith<engine::RectTransform>("Glow", root);
                auto* bandRect = engine::RectTransform::Of(bandObject);
                bandRect->SetAnchors({0, 0}, {1, 1});
                // With the anchors stretched to the root, this is extra size: a spread of 12 makes
                // the band 24 wider and higher than the frame, whatever size Init sets later.
                bandRect->SetSizeDelta({2 * g.spread, 2 * g.spread});
                auto* band = bandObject->AddComponent<engine::Image>();
                // The corner radius grows with the spread, 28 + 12 = 40 for the first band, so its
                // corners stay concentric with the frame's. The border is as wide as the spread
                // and so reaches in to the frame's edge.
                band->SetSprite(engine::ProceduralSprites::RoundedRect(128, 128, kFrameRadius + g.spread,
                                                                       engine::Color::Clear(), g.spread,
                                                                       engine::Color::White()));
                band->SetType(engine::Image::Type::Sliced);
                band->SetRaycastTarget(false);
                band->SetColor({1, 1, 1, g.alpha});
            }

            // Added last, after the frame image that Gather looks up.
            root->AddComponent<Outline>();
            return root;
        });
    return prefab;
}

void Outline::DumpState(nlohmann::json& state) const
{
    const engine::RectTransform* rect = _rectTransform.Get();
    if (rect)
    {
        state["center"] = {rect->anchoredPosition().x, rect->anchoredPosition().y};
        state["size"] = {rect->sizeDelta().x, rect->sizeDelta().y};
    }
    if (const engine::Image* frame = image.Get())
    {
        const engine::Color c = frame->color();
        state["color"] = {c.r, c.g, c.b, c.a};
    }
}
} // namespace Tessel::Scripts::Gameplay::FX
