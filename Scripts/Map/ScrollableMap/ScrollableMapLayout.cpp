/*
 * Fills the map's layout from JSON and loads the pictures it names. Read goes member by member,
 * and lists are checked entry by entry so that one bad entry doesn't cost the rest. Picture keeps
 * its results in a cache shared by all layouts, which lasts until the registered callback clears
 * it.
 */
#include "Scripts/Map/ScrollableMap/ScrollableMapLayout.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"
#include <map>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Map::ScrollableMap
{
using engine::JsonFields;

namespace
{
// `[x, y]` pairs; anything else is skipped with a warning naming the member.
std::vector<engine::Vector2> Points(const nlohmann::json& json, const char* member)
{
    std::vector<engine::Vector2> out;
    // A missing member, or one that isn't an array, gives an empty list without a warning.
    if (auto it = json.find(member); it != json.end() && it->is_array())
        for (const auto& point : *it)
        {
            float x = 0, y = 0;
            // `[3, 4]` passes, while `[3]` and `[3, 4, 5]` are skipped. The size test must come
            // before the indexing, which is undefined past the end of a const array. Later points
            // move up to fill a skipped place.
            if (point.is_array() && point.size() == 2 && JsonFields::ToFloat(point[0], x) &&
                JsonFields::ToFloat(point[1], y))
                out.push_back({x, y});
            else
                engine::Log::Warning(std::string("A point of the map's \"") + member +
                                     "\" is not an [x, y] pair; skipped");
        }
    return out;
}
} // namespace

void ScrollableMapLayout::Read(const nlohmann::json& json)
{
    pins = Points(json, "pins");
    fireflies = Points(json, "fireflies");
    JsonFields::Read(json, "levelSegmentGap", levelSegmentGap);
    JsonFields::Read(json, "pathDotSpacing", pathDotSpacing);
    JsonFields::Read(json, "decorativeSprites", decorativeSprites);
    JsonFields::Read(json, "decorationStartOffset", decorationStartOffset);
    JsonFields::Read(json, "decorationSpacing", decorationSpacing);
    JsonFields::Read(json, "decorationLeftPadding", decorationLeftPadding);
    JsonFields::Read(json, "decorationRightPadding", decorationRightPadding);
    JsonFields::Read(json, "cloudLeft", cloudLeft);
    JsonFields::Read(json, "cloudRight", cloudRight);
    JsonFields::Read(json, "cloudRepeat", cloudRepeat);
    if (auto it = json.find("clouds"); it != json.end() && it->is_array())
        for (const auto& c : *it)
        {
            if (!c.is_object()) continue;
            // A fresh Cloud for each entry keeps one entry's values from carrying over into the
            // next.
            Cloud cloud;
            JsonFields::Read(c, "sprite", cloud.sprite);
            JsonFields::Read(c, "x", cloud.x);
            JsonFields::Read(c, "y", cloud.y);
            JsonFields::Read(c, "scale", cloud.scale);
            JsonFields::Read(c, "speed", cloud.speed);
            JsonFields::Read(c, "moveRight", cloud.moveRight);
            clouds.push_back(cloud);
        }
    // Kept as text, since `appearAnimation` holds the state machine in the form the animation
    // module parses.
    if (auto it = json.find("appearAnimation"); it != json.end() && it->is_object())
        appearAnimation = it->dump();
}

engine::Sprite ScrollableMapLayout::Picture(const std::string& path)
{
    static std::map<std::string, engine::Sprite> cache;
    // The sprites' textures go with the texture store.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("map pictures", [] { cache.clear(); });
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    engine::Sprite sprite;
    const auto file = engine::AssetDatabase::ResolvePath(path, engine::AssetKind::Image);
    if (!file.empty()) sprite = engine::Sprite::FromTexture(engine::TextureStore::LoadFile(file.string()));
    // A path that resolves to no file is cached as well, with its default sprite, so it isn't
    // looked up again until the cache is cleared. The sprite is returned by value and outlives a
    // clearing.
    return cache.emplace(path, sprite).first->second;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
