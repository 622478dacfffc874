/*
 * Maps an asset kind to the extensions its files may have. The arrays are static, so the returned
 * span outlives the call; a value outside the enum falls through the switch and gets the data
 * list.
 */
#include "engine/assets/AssetKind.h"
#include <array>

namespace engine
{
std::span<const std::string_view> ExtensionsOf(AssetKind kind)
{
    static constexpr std::array<std::string_view, 1> data{".json"};
    static constexpr std::array<std::string_view, 1> image{".png"};
    static constexpr std::array<std::string_view, 2> font{".ttf", ".otf"};
    static constexpr std::array<std::string_view, 2> sound{".wav", ".ogg"};
    static constexpr std::array<std::string_view, 2> text{".txt", ".json"};
    switch (kind)
    {
    case AssetKind::Data:
        return data;
    case AssetKind::Image:
        return image;
    case AssetKind::Font:
        return font;
    case AssetKind::Sound:
        return sound;
    case AssetKind::Text:
        return text;
    }
    return data;
}
} // namespace engine
