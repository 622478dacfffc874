/*
 * Dresses the scroll content with side pictures, drifting clouds and firefly swarms, all fitted to
 * the content's rect as it stands at the time of the call. GenerateDecorations lays the pictures
 * from the top down, then passes the same height to GenerateClouds, which works from the bottom up
 * in repeated bands. What was made earlier is recognised by its name prefix alone and cleared
 * before new objects go in, so the names given here must keep matching the prefixes passed to
 * DestroyChildrenNamed.
 */
#include "Scripts/Map/ScrollableMap/SimpleMapDecorator.h"
#include "Scripts/Map/ScrollableMap/CloudAnimation.h"
#include "Scripts/Map/ScrollableMap/PatrollingParticle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <string>

namespace Tessel::Scripts::Map::ScrollableMap
{
namespace
{
void DestroyChildrenNamed(engine::Transform* parent, const std::string& prefix)
{
    if (!parent) return;
    // Runs backwards because an immediate destroy shortens the child list, and a forward loop
    // would skip the child that moves into the freed place.
    for (int i = parent->childCount() - 1; i >= 0; --i)
    {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (child->name().rfind(prefix, 0) == 0) engine::Object::DestroyImmediate(child);
    }
}
} // namespace

void SimpleMapDecorator::GenerateDecorations()
{
    engine::RectTransform* area = content.Get();
    // Returning here skips the clouds as well, since they are generated at the end of this method.
    if (!area || !decorationTemplate || decorativeSprites.empty())
    {
        engine::Log::Warning("Missing setup for map decoration.");
        return;
    }
    engine::Transform* parent = root ? root.Get() : transform();
    DestroyChildrenNamed(parent, "Deco_");
    const float height = area->rect().height;
    const float width = area->rect().width;
    float y = startOffset;
    size_t picture = 0;
    // With the default offset 100 and spacing 250, a height of 1000 gives pictures at 100, 350,
    // 600 and 850.
    for (int count = 0; y < height; ++count)
    {
        engine::GameObject* go = engine::Instantiate(*decorationTemplate, parent->gameObject());
        go->SetName("Deco_" + std::to_string(count));
        if (auto* image = go->GetComponent<engine::Image>())
        {
            image->SetSprite(decorativeSprites[picture]);
            image->SetNativeSize();
        }
        if (auto* rect = engine::RectTransform::Of(go))
        {
            rect->SetAnchors({0, 1}, {0, 1});
            // The pivot is the middle of the top edge, so the paddings run to a picture's centre
            // line: at width 1080 the right column sits at 1030.
            rect->SetPivot({0.5f, 1});
            // Measured down from the content's top, each side from its own edge.
            const float x = count % 2 == 0 ? leftPadding : width - rightPadding;
            rect->SetAnchoredPosition({x, -y});
        }
        // Sprites cycle separately from the sides, so an odd number of them shows each picture on
        // both edges in turn.
        picture = (picture + 1) % decorativeSprites.size();
        y += spacing;
    }
    GenerateClouds(height);
}

void SimpleMapDecorator::GenerateClouds(float height)
{
    engine::Transform* parent = cloudRoot.Get();
    // A repeat of zero or less would keep the loop below from ever reaching the height.
    if (!parent || clouds.empty() || cloudRepeat <= 0) return;
    DestroyChildrenNamed(parent, "Cloud_");
    DestroyChildrenNamed(parent, "Fireflies_");
    int count = 0;
    int swarms = 0;
    // At the default repeat of 2400, a height of 5000 gives bands at 0, 2400 and 4800; the last is
    // cut short, hence the height checks on each entry.
    for (float base = 0; base < height; base += cloudRepeat)
    {
        for (const engine::Vector2& at : fireflies)
            if (base + at.y < height)
                AddFireflies(parent->gameObject(), "Fireflies_" + std::to_string(swarms++),
                             {at.x, base + at.y});
        for (const CloudPlacement& placement : clouds)
        {
            if (base + placement.y >= height) continue;
            engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
                "Cloud_" + std::to_string(count++), parent->gameObject());
            auto* rect = engine::RectTransform::Of(go);
            rect->SetAnchors({0.5f, 0}, {0.5f, 0});
            auto* image = go->AddComponent<engine::Image>();
            image->SetSprite(placement.sprite);
            image->SetNativeSize();
            image->SetRaycastTarget(false);
            rect->SetLocalScale({placement.scale, placement.scale, 1});
            rect->SetAnchoredPosition({placement.x, base + placement.y});
            auto* cloud = go->AddComponent<CloudAnimation>();
            cloud->speed = placement.speed;
            cloud->moveRight = placement.moveRight;
            cloud->leftThreshold = cloudLeft;
            cloud->rightThreshold = cloudRight;
        }
    }
}

void SimpleMapDecorator::AddFireflies(engine::GameObject* parent, const std::string& name, engine::Vector2 at)
{
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = engine::RectTransform::Of(go);
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetSizeDelta({10, 10});
    rect->SetAnchoredPosition(at);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->SetRaycastTarget(false);
    system->main.startLifetime = engine::MinMaxValue(4.0f, 7.0f);
    system->main.startSpeed = engine::MinMaxValue(8.0f, 24.0f);
    system->main.startSize = engine::MinMaxValue(9.0f, 16.0f);
    system->main.startColor = engine::MinMaxColor(engine::Color::FromRGBA32(255, 236, 120));
    // At 3 a second and lifetimes of 4 to 7 seconds about 16 are alive at once and 21 at most, so
    // the cap is not reached.
    system->main.maxParticles = 24;
    system->emission.rateOverTime = engine::MinMaxValue(3.0f);
    system->shape.radius = 70;
    system->colorOverLifetime.enabled = true;
    // Each one glows up, wanders and fades out.
    const engine::Color on = engine::Color::White(), off = on.WithAlpha(0);
    system->colorOverLifetime.color = engine::ColorGradient({{0, off}, {0.2f, on}, {0.8f, on}, {1, off}});
    auto* patrol = go->AddComponent<PatrollingParticle>();
    patrol->fireflySystem = system;
    patrol->boundary = 90;
    patrol->strengthOut = 3;
    patrol->strengthIn = 8;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
