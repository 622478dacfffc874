#include "engine/render/Sprite.h"

namespace engine
{
Sprite Sprite::FromTexture(TextureId id, float pixelsPerUnit)
{
    Sprite s;
    const TextureData* data = TextureStore::Peek(id); // the size is known before any pixel is painted
    if (!data) return s;
    s.texture = id;
    s.size = {data->width, data->height};
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = data->name;
    return s;
}
} // namespace engine
