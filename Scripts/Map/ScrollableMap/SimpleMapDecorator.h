#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Sprite.h"
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Prefab;
class RectTransform;
class Transform;
} // namespace engine

namespace Tessel::Scripts::Map::ScrollableMap
{
// Scatters pictures down the scroll content, from its top, alternating between the left and the right edge,
// and spreads the drifting clouds over its height.
class SimpleMapDecorator : public engine::Component
{
public:
    struct CloudPlacement
    {
        engine::Sprite sprite;
        float x = 0;
        float y = 0;
        float scale = 1;
        float speed = 20;
        bool moveRight = true;
    };

    engine::WeakRef<engine::RectTransform> content;
    engine::WeakRef<engine::Transform> root;
    const engine::Prefab* decorationTemplate = nullptr;
    std::vector<engine::Sprite> decorativeSprites;
    float startOffset = 100;
    float spacing = 250;
    float leftPadding = 50;
    float rightPadding = 50;

    // Clouds go under their own parent, repeated every `cloudRepeat` units up the content.
    engine::WeakRef<engine::Transform> cloudRoot;
    std::vector<CloudPlacement> clouds;
    float cloudRepeat = 2400;
    float cloudLeft = -640;
    float cloudRight = 640;
    // Swarms of fireflies (x from the centre, y from the bottom), repeated with the clouds.
    std::vector<engine::Vector2> fireflies;

    void GenerateDecorations();

private:
    void GenerateClouds(float height);
    void AddFireflies(engine::GameObject* parent, const std::string& name, engine::Vector2 at);
};
} // namespace Tessel::Scripts::Map::ScrollableMap
