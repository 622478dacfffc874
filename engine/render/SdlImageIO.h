#pragma once
#include "engine/render/TextureStore.h"
#include <string>
#include <string_view>

namespace engine
{
// Image files through SDL_image, kept out of the headers that the game includes.
class SdlImageIO
{
public:
    // Any format SDL_image reads, converted to RGBA8 (row 0 at the top). False and `error` set on failure.
    static bool Load(std::string_view path, TextureData& out, std::string& error);
    // A PNG of RGBA8 pixels; the folder is created when missing.
    static bool SavePng(const TextureData& image, const std::string& path, std::string& error);
};
} // namespace engine
