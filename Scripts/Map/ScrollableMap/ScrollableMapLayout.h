#pragma once
#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include <string>
#include <vector>

namespace Tessel::Scripts::Map::ScrollableMap
{
// The authored stretch of the scrollable map and its dressing ("Map/ScrollableMap"): the pins of one stretch
// (x from the content's centre, y from its bottom, in content units), the gap between repeated stretches, the
// pictures scattered along the map, the drifting clouds and the pop-in animation of objects coming on screen.
class ScrollableMapLayout : public engine::DataAsset
{
public:
    struct Cloud
    {
        std::string sprite;
        float x = 0;
        float y = 0;
        float scale = 1;
        float speed = 20;
        bool moveRight = true;
    };

    static constexpr const char* kPath = "Map/ScrollableMap";

    std::vector<engine::Vector2> pins;
    float levelSegmentGap = 160;
    float pathDotSpacing = 44;
    std::vector<std::string> decorativeSprites;
    float decorationStartOffset = 100;
    float decorationSpacing = 250;
    float decorationLeftPadding = 50;
    float decorationRightPadding = 50;
    // Clouds drift between these content x positions and repeat every `cloudRepeat` units up the map.
    float cloudLeft = -640;
    float cloudRight = 640;
    float cloudRepeat = 2400;
    std::vector<Cloud> clouds;
    // Swarms of fireflies, `[x, y]` as the pins, repeated with the clouds.
    std::vector<engine::Vector2> fireflies;
    // An animation state machine with the state "appear", as the animation module reads it.
    std::string appearAnimation;

    void Read(const nlohmann::json& json) override;

    // A picture of content/ by asset path, loaded once; an invalid sprite when it is missing.
    static engine::Sprite Picture(const std::string& path);
};
} // namespace Tessel::Scripts::Map::ScrollableMap
