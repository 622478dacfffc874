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
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
namespace
{
// The halo reaches this far beyond the frame and is this much fainter than it.
constexpr float kGlowSpread = 22;
constexpr float kGlowAlpha = 0.35f;
constexpr float kFrameRadius = 28;
constexpr float kFrameWidth = 9;

engine::Image* GlowOf(const Outline& outline)
{
    engine::Transform* t = outline.transform();
    if (!t || t->childCount() == 0) return nullptr;
    return t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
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
    _rectTransform.Reset(dynamic_cast<engine::RectTransform*>(transform()));
}

void Outline::Init(const engine::Vector3& center, const engine::Vector2& sizeInLocalSpace,
                   const engine::Color& color)
{
    if (engine::RectTransform* rect = _rectTransform.Get())
    {
        rect->SetAnchoredPosition({center.x, center.y});
        rect->SetSizeDelta(sizeInLocalSpace);
    }
    if (engine::Image* frame = image.Get()) frame->SetColor(color);
    // The halo follows the frame's colour so the line reads as lit from within.
    if (engine::Image* glow = GlowOf(*this); glow && glow != image.Get())
        glow->SetColor({color.r, color.g, color.b, color.a * kGlowAlpha});
}

void Outline::Play(const engine::Vector3& center, const engine::Vector2& size, const engine::Color& color)
{
    Init(center, size, color);
    if (engine::Image* frame = image.Get())
        engine::UiTween::Fade(frame, kPulseAlpha, kPulseDuration).SetLoops(-1, engine::LoopType::Yoyo);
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
    static const engine::Prefab prefab(
        kTemplateName,
        [](engine::GameObject* parent) -> engine::GameObject*
        {
            engine::ConstructionScope scope;
            engine::GameObject* root =
                engine::GameObject::CreateWith<engine::RectTransform>(kTemplateName, parent);
            auto* rect = static_cast<engine::RectTransform*>(root->transform());
            rect->SetSizeDelta({200, 200});
            auto* frame = root->AddComponent<engine::Image>();
            frame->SetSprite(engine::ProceduralSprites::RoundedRect(
                128, 128, kFrameRadius, engine::Color::Clear(), kFrameWidth, engine::Color::White()));
            frame->SetType(engine::Image::Type::Sliced);
            frame->SetRaycastTarget(false);

            engine::GameObject* glowObject =
                engine::GameObject::CreateWith<engine::RectTransform>("Glow", root);
            auto* glowRect = static_cast<engine::RectTransform*>(glowObject->transform());
            glowRect->SetAnchors({0, 0}, {1, 1});
            glowRect->SetSizeDelta({2 * kGlowSpread, 2 * kGlowSpread});
            auto* glow = glowObject->AddComponent<engine::Image>();
            glow->SetSprite(engine::ProceduralSprites::RoundedRect(128, 128, kFrameRadius + kGlowSpread,
                                                                   engine::Color::Clear(), kGlowSpread,
                                                                   engine::Color::White()));
            glow->SetType(engine::Image::Type::Sliced);
            glow->SetRaycastTarget(false);
            glow->SetColor({1, 1, 1, kGlowAlpha});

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
