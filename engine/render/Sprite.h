#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/TextureStore.h"
#include <string>

namespace engine
{
// A drawable region of a texture. Plain data: copy freely.
struct Sprite
{
    TextureId texture = 0;
    Vector2Int size{0, 0};      // pixels of the region
    Rect uv{0, 0, 1, 1};        // region in texture space (0..1, y down from the top row)
    Vector4 border{0, 0, 0, 0}; // nine-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 100;
    std::string name;
    // Every pixel inside the nine-slice insets is fully transparent (a frame): a sliced image leaves its
    // middle out, which would blend to nothing.
    bool hollow = false;

    bool valid() const { return texture != 0; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    Vector2 rect() const { return {static_cast<float>(size.x), static_cast<float>(size.y)}; }

    // A whole texture as a sprite (no border); an invalid sprite when the id is unknown.
    static Sprite FromTexture(TextureId id, float pixelsPerUnit = 100);
};
} // namespace engine
