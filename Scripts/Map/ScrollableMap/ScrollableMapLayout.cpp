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

void ScrollableMapLayout::Read(const nlohmann::json& json)
{
    if (auto it = json.find("pins"); it != json.end() && it->is_array())
        for (const auto& pin : *it)
        {
            float x = 0, y = 0;
            if (pin.is_array() && pin.size() == 2 && JsonFields::ToFloat(pin[0], x) &&
                JsonFields::ToFloat(pin[1], y))
                pins.push_back({x, y});
            else
                engine::Log::Warning("A map pin is not an [x, y] pair; skipped");
        }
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
            Cloud cloud;
            JsonFields::Read(c, "sprite", cloud.sprite);
            JsonFields::Read(c, "x", cloud.x);
            JsonFields::Read(c, "y", cloud.y);
            JsonFields::Read(c, "scale", cloud.scale);
            JsonFields::Read(c, "speed", cloud.speed);
            JsonFields::Read(c, "moveRight", cloud.moveRight);
            clouds.push_back(cloud);
        }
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
    return cache.emplace(path, sprite).first->second;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
