#pragma once
#include <span>
#include <string_view>

namespace engine
{
// What a path names; each kind has the file extensions tried, in order.
enum class AssetKind
{
    Data,  // .json
    Image, // .png
    Font,  // .ttf, .otf
    Sound, // .wav, .ogg
    Text   // .txt, .json
};

std::span<const std::string_view> ExtensionsOf(AssetKind kind);
} // namespace engine
